import QtQuick
import QtTest
import QtQuick.Controls
import Corvella.Chat
import NoteChatTest

// The chat about one note as a person uses it, against the stand-in: the ways to start with and without the
// note, a prompt that makes a chat linked to the note and later opens it again, a typed question's title, the
// scope chip, switching while an answer streams, a failed first question, and "New chat".
Item {
    id: root
    width: 420
    height: 800

    Component {
        id: sheetComponent
        NoteChatSheet {
            anchors.fill: parent
        }
    }

    TestCase {
        id: test
        name: "NoteChatSheet"
        when: windowShown

        property var sheet: null

        function initTestCase() {
            verify(NoteChatDriver.signedIn, "the stand-in backend did not start or sign in")
        }

        function init() {
            NoteChatDriver.clear()
        }

        function cleanup() {
            if (sheet)
                sheet.destroy()
            sheet = null
            wait(0)
        }

        function open(properties) {
            sheet = createTemporaryObject(sheetComponent, root, properties)
            verify(sheet)
            waitForRendering(sheet)
            return sheet
        }

        function byName(name) {
            return findChild(sheet, name)
        }

        function chips(holder) {
            const found = []
            const walk = item => {
                if (item.objectName === "suggestedPromptChip" && item.visible)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(holder)
            return found
        }

        function typeAndSend(text) {
            const input = byName("chatComposerInput")
            input.forceActiveFocus()
            input.text = text
            keyClick(Qt.Key_Return)
        }

        function answered() {
            tryVerify(() => !sheet.state.isSending && sheet.state.messages.length >= 2, 10000, "the answer is stored")
        }

        function test_asASheetItStandsTallWithItsOwnHeader() {
            let closed = false
            NoteChatSheets.show(root, { noteId: "0b7e6c1e-1111-4c1e-9e1e-000000000001", title: "Plan" }).then(() => closed = true)
            let shown = null
            tryVerify(() => (shown = findChild(root.Overlay.overlay, "NoteChatSheet")) !== null, 3000, "the sheet opens")
            tryVerify(() => Math.abs(shown.height - Math.round(root.Window.window.height * 0.92)) <= 1, 3000)
            verify(findChild(shown, "noteChatTitle").visible)
            mouseClick(findChild(shown, "noteChatClose"))
            tryVerify(() => closed, 3000, "the sheet closes")
        }

        function test_withoutTheNoteTheEightQuestionsShowCentred() {
            open({ noteId: "0b7e6c1e-1111-4c1e-9e1e-000000000001", title: "Plan" })
            compare(sheet.state.phase, "empty")
            compare(chips(byName("noteChatStart")).length, 8)
            verify(!byName("noteChatStrip").visible)
        }

        function test_aPromptMakesAChatTitledWithItAndLinkedToTheNote() {
            const note = NoteChatDriver.storeNote("Launch", "The next steps and action items: book the venue for the launch.")
            open({ noteId: note.id, title: note.title, note: note })
            const offered = chips(byName("noteChatQuestionChips"))
            compare(offered.length, 3)
            compare(offered[0].prompt.label, "Summarize")
            const prompt = offered[1].prompt.prompt
            verify(prompt.length > 60)
            mouseClick(offered[1])
            answered()
            const sessions = NoteChatDriver.rows("chat_sessions")
            compare(sessions.length, 1)
            compare(sessions[0].title, prompt)
            compare(sessions[0].scope, "selected")
            const links = NoteChatDriver.rows("chat_session_notes")
            compare(links.length, 1)
            compare(links[0].note_id, note.id)
            compare(sheet.state.mode, "chat")
            // The answer quotes this note, which the chips leave out.
            const answer = sheet.state.messages[1]
            verify(answer.noteSources.length > 0, JSON.stringify(answer))
            compare(ChatViews.citationChips(answer.noteSources, note.id).length, 0)
        }

        function test_theSamePromptLaterOpensThatChatAgain() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch.")
            open({ noteId: note.id, title: note.title, note: note })
            const prompt = chips(byName("noteChatQuestionChips"))[0]
            const text = prompt.prompt.prompt
            mouseClick(prompt)
            answered()
            const first = sheet.state.threadSessionId
            sheet.destroy()
            sheet = null
            wait(50)

            open({ noteId: note.id, title: note.title, note: note })
            // The note's chats load with the sheet; the prompt then finds the one that asked it.
            wait(500)
            mouseClick(chips(byName("noteChatQuestionChips"))[0])
            tryCompare(sheet.state, "threadSessionId", first, 5000)
            verify(!sheet.state.isSending)
            compare(NoteChatDriver.rows("chat_sessions").length, 1)
            compare(NoteChatDriver.rows("chat_sessions")[0].title, text)
        }

        function test_anInitialPromptIsAskedOnceAndTitlesTheChat() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch and the press day.")
            const prompt = "Who books the venue for the launch and the press day, and by when does it have to happen?"
            open({ noteId: note.id, title: note.title, initialPrompt: "  " + prompt + " " })
            answered()
            wait(300)
            const sessions = NoteChatDriver.rows("chat_sessions")
            compare(sessions.length, 1)
            compare(sessions[0].title, prompt)
            compare(NoteChatDriver.rows("chat_messages").filter(m => m.role === "user").length, 1)
        }

        function test_aLongTypedQuestionIsTitledShort() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch.")
            open({ noteId: note.id, title: note.title, note: note })
            const question = "Where exactly do we book the venue for the launch and who is in charge of it all?"
            typeAndSend(question)
            compare(byName("chatComposerInput").text, "")
            answered()
            compare(NoteChatDriver.rows("chat_sessions")[0].title, question.substring(0, 60) + "…")
        }

        function test_allNotesDrawsOnOtherNotes() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch.")
            const other = NoteChatDriver.storeNote("Budget", "The catering budget is four thousand.")
            open({ noteId: note.id, title: note.title, note: note })
            const scope = byName("chatScopeChip")
            verify(scope.visible)
            mouseClick(scope)
            verify(sheet.state.askAllNotes)
            typeAndSend("What is the catering budget?")
            answered()
            const answer = sheet.state.messages[1]
            verify(answer.content.indexOf("four thousand") >= 0, answer.content)
            compare(ChatViews.citationChips(answer.noteSources, note.id).length, 1)
            compare(ChatViews.citationChips(answer.noteSources, note.id)[0].noteId, other.id)
        }

        function test_anAnswerOfAChatLeftWhileStreamingNeverShows() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch.")
            const earlier = NoteChatDriver.storeNoteSession(note.id, "Earlier chat", "chat")
            open({ noteId: note.id, title: note.title, note: note })
            verify(NoteChatDriver.scriptReply("chat-messages", ["Streaming words ", "that belong ", "elsewhere."], 400))
            typeAndSend("Tell me everything")
            tryVerify(() => sheet.state.streamingText.indexOf("Streaming") >= 0, 5000)
            sheet.state.switchToSessionId(earlier)
            compare(sheet.state.threadSessionId, earlier)
            compare(sheet.state.streamingText, "")
            tryVerify(() => !sheet.state.isSending, 5000, "the other chat's answer ends")
            wait(200)
            compare(sheet.state.streamingText, "")
            compare(sheet.state.messages.length, 0)
            compare(sheet.state.sendError, "")
        }

        function test_aFailedFirstQuestionLeavesNoChat() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch.")
            open({ noteId: note.id, title: note.title, note: note })
            verify(NoteChatDriver.failNext("chat-messages", 500))
            typeAndSend("Where is the venue?")
            tryVerify(() => sheet.state.sendError !== "", 5000, "the failure shows")
            tryVerify(() => NoteChatDriver.rows("chat_sessions").length === 0, 5000, "the empty chat is gone")
            tryCompare(sheet.state, "mode", "new", 5000)
            verify(byName("chatSendErrorRow") === null || sheet.state.sendError !== "")
        }

        function test_newChatWaitsForTheAnswerAndKeepsTheScope() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch.")
            open({ noteId: note.id, title: note.title, note: note })
            mouseClick(byName("chatScopeChip"))
            typeAndSend("Where is the venue?")
            const newChat = byName("noteChatNewChat")
            verify(!newChat.enabled)
            answered()
            verify(newChat.enabled)
            mouseClick(newChat)
            compare(sheet.state.mode, "new")
            compare(sheet.state.messages.length, 0)
            verify(sheet.state.askAllNotes)
            tryVerify(() => byName("chatComposerInput").activeFocus, 2000, "the input takes the focus")
        }

        function test_anEarlierChatOpensWithItsThread() {
            const note = NoteChatDriver.storeNote("Launch", "Book the venue for the launch.")
            open({ noteId: note.id, title: note.title, note: note })
            typeAndSend("Where is the venue?")
            answered()
            const first = sheet.state.threadSessionId
            mouseClick(byName("noteChatNewChat"))
            compare(sheet.state.messages.length, 0)
            // What "AI on this note" hands back when a chat is picked.
            sheet.state.switchToSessionId(first)
            tryVerify(() => sheet.state.messages.length === 2, 5000)
            compare(sheet.state.mode, "chat")
        }
    }
}
