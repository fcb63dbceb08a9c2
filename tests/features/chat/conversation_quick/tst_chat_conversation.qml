import QtQuick
import QtQuick.Window
import QtTest
import QtQuick.Controls
import Corvella.Chat
import Corvella.SidePages
import ConversationTest

// Asking from the conversation screen as a person does, against the stand-in: type and send, watch the answer
// grow and the proposed to-do come, stop an answer, a dropped connection and its retry, a failed first
// question, the kept draft, the first question handed over by another screen, a deleted conversation, and
// rating an answer.
Item {
    id: root
    width: 420
    height: 760

    Component {
        id: paneComponent
        PaneRoot {
            anchors.fill: parent
            ChatConversationScreen {
                anchors.fill: parent
                newChat: ({ scope: "all", noteIds: [] })
            }
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    Component {
        id: screenComponent
        ChatConversationScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        id: test
        name: "ChatConversationScreen"
        when: windowShown

        property var screen: null

        function initTestCase() {
            verify(ConversationDriver.signedIn, "the stand-in backend did not start or sign in")
        }

        function init() {
            ConversationDriver.clear()
            ConversationDriver.handFirstPrompt("")
        }

        function cleanup() {
            if (screen)
                screen.destroy()
            screen = null
            wait(0)
        }

        function open(properties) {
            screen = createTemporaryObject(screenComponent, root, properties)
            verify(screen)
            waitForRendering(screen)
            return screen
        }

        function openNew() {
            return open({ sessionId: null, newChat: { scope: "all", noteIds: [], autofocus: true } })
        }

        function byName(name) {
            return findChild(screen, name)
        }

        function typeAndSend(text) {
            // As a person would: the composer takes a question only once the thread has loaded.
            tryVerify(() => !screen.state.composerBusy, 5000, "the composer takes a question")
            const input = byName("chatComposerInput")
            input.forceActiveFocus()
            input.text = text
            keyClick(Qt.Key_Return)
        }

        // The action row of the thread's last answer.
        function lastAnswerRow() {
            const thread = byName("chatThread")
            thread.positionViewAtEnd()
            let found = null
            const walk = item => {
                if (item.objectName === "messageActionRow" && item.visible)
                    found = item
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(thread.contentItem)
            return found
        }

        function storedFeedback() {
            const answers = ConversationDriver.rows("chat_messages").filter(row => row.role === "assistant")
            return answers.length === 1 ? answers[0].feedback : "no single answer"
        }

        function askOneQuestion() {
            ConversationDriver.storeNote("Board prep", "Send the budget to the board by 2025-05-02.")
            openNew()
            typeAndSend("When do I send the budget to the board?")
            tryVerify(() => !screen.state.isSending && screen.state.messages.length === 2, 10000)
            tryVerify(() => lastAnswerRow() !== null, 3000)
            return lastAnswerRow()
        }

        function test_aThumbStoresTheRatingAndASecondTapWithdrawsIt() {
            const row = askOneQuestion()
            const up = findChild(row, "messageThumbUp")
            verify(up.visible)
            mouseClick(up)
            // The thumb fills at once, and the stored row follows.
            verify(String(up.iconSource).endsWith("thumb-up-filled.svg"))
            tryVerify(() => storedFeedback() === 1, 5000, "the rating is stored")
            mouseClick(up)
            verify(String(up.iconSource).endsWith("thumb-up.svg"))
            tryVerify(() => storedFeedback() === null, 5000, "the rating is withdrawn")
        }

        function test_aRefusedRatingPutsTheThumbBack() {
            const row = askOneQuestion()
            verify(ConversationDriver.failNextUpdate("chat_messages"))
            const up = findChild(row, "messageThumbUp")
            mouseClick(up)
            tryVerify(() => String(up.iconSource).endsWith("thumb-up.svg"), 5000, "the thumb goes back")
            compare(storedFeedback(), null)
        }

        function test_aStoppedAnswerKeptHereHasNoThumbs() {
            const session = ConversationDriver.storeSession("Stops")
            open({ sessionId: session })
            verify(ConversationDriver.scriptAnswer(["First words ", "of an answer ", "that goes on ", "and on."], 1500))
            typeAndSend("Tell me everything")
            tryVerify(() => screen.state.streamingText.indexOf("First words") >= 0, 5000)
            mouseClick(byName("chatStopButton"))
            tryVerify(() => !screen.state.isSending, 1000)
            const row = lastAnswerRow()
            verify(row)
            verify(findChild(row, "messageCopy").visible)
            verify(findChild(row, "messageSaveNote").visible)
            verify(findChild(row, "messageShare").visible)
            verify(findChild(row, "messagePdf").visible)
            verify(!findChild(row, "messageThumbUp").visible)
            verify(!findChild(row, "messageThumbDown").visible)
        }

        function test_refineAndSaveMakesTheRefinedNote_data() {
            return [
                { tag: "refined", button: "saveNoteRefine", refined: true },
                { tag: "plain", button: "saveNoteNow", refined: false },
            ]
        }
        function test_refineAndSaveMakesTheRefinedNote(data) {
            const row = askOneQuestion()
            mouseClick(findChild(row, "messageSaveNote"))
            let button = null
            tryVerify(() => (button = findChild(screen.Overlay.overlay, data.button)) !== null && button.visible, 3000, "the sheet opens")
            const title = findChild(screen.Overlay.overlay, "saveNoteTitle").text
            verify(title.length > 3)
            mouseClick(button)
            // The sheet closes and the new note is the caller's, titled as proposed (the answer's first line is the
            // title of the note it quotes, so the saved note is told apart by its language).
            tryVerify(() => findChild(screen.Overlay.overlay, "saveNoteSheet") === null, 5000, "the sheet closes")
            let saved = []
            tryVerify(() => (saved = ConversationDriver.rows("notes").filter(note => note.title === title && note.language === "NONE")).length === 1, 5000)
            compare(saved[0].original_text === saved[0].refined_text, !data.refined)
        }

        function test_asksSeesTheAnswerGrowAndAddsTheProposedToDo() {
            ConversationDriver.storeNote("Board prep", "Send the budget to the board by 2025-05-02.")
            openNew()
            typeAndSend("When do I send the budget to the board?")
            // The question shows at once and the composer is empty again.
            compare(screen.state.messages.length, 1)
            compare(screen.state.messages[0].role, "user")
            compare(screen.composerText, "")
            // The answer grows while it streams.
            tryVerify(() => screen.state.streamingText.length > 0, 5000)
            const early = screen.state.streamingText.length
            tryVerify(() => !screen.state.isStreaming, 10000)
            verify(screen.state.streamingText.length >= early || screen.state.messages.length === 2)
            const footer = byName("chatThread").footerItem
            tryVerify(() => findChild(footer, "todoConfirmCard").visible, 5000)
            compare(findChild(footer, "todoConfirmHeading").text, "Add 1 to your to-do list?")
            // The conversation was made with the question as its title.
            compare(ConversationDriver.rows("chat_sessions").length, 1)
            compare(byName("chatConversationTitle").text, "When do I send the budget to the board?")
            tryVerify(() => screen.state.messages.length === 2, 5000)
            verify(screen.state.messages[1].content.indexOf("Send the budget to the board by 2025-05-02.") >= 0)
            verify(screen.state.messages[1].content.indexOf("##SOURCES_JSON##") < 0)

            mouseClick(findChild(footer, "todoConfirmAdd"))
            tryCompare(screen.state, "todoStatus", "added", 5000)
            const tasks = ConversationDriver.rows("tasks")
            compare(tasks.length, 1)
            compare(tasks[0].source, "ai")
            compare(tasks[0].due_all_day, true)
        }

        // While the answer grows, the question above it stays as it was drawn: only the answer changes. Neither
        // is laid out through a binding that depends on itself.
        function test_theQuestionStaysDrawnWhileTheAnswerGrows() {
            failOnWarning(/Binding loop/)
            const session = ConversationDriver.storeSession("Grows")
            open({ sessionId: session })
            const pieces = []
            for (let i = 0; i < 12; ++i)
                pieces.push("Piece " + i + " of the answer. ")
            verify(ConversationDriver.scriptAnswer(pieces, 60))
            typeAndSend("Tell me everything")
            const thread = byName("chatThread")
            tryVerify(() => screen.state.streamingText.indexOf("Piece 1 ") >= 0, 5000)
            const question = thread.itemAtIndex(0)
            verify(question)
            const announced = signalSpyComponent.createObject(screen, { target: screen.state, signalName: "threadChanged" })
            tryVerify(() => screen.state.streamingText.indexOf("Piece 9 ") >= 0, 5000)
            compare(announced.count, 0)
            compare(thread.itemAtIndex(0), question)
            // The streamed answer's bubble holds the screen's live text, which is its streaming text.
            const streamed = byName("chatStreamingAnswer")
            tryVerify(() => streamed.bubble.text.indexOf("Piece 9 ") >= 0
                      && screen.state.liveText.text === screen.state.streamingText, 5000)
            tryVerify(() => !screen.state.isSending, 5000)
        }

        // The next exchange, once stored, takes its place below the first without drawing the first again.
        function test_theFirstExchangeStaysDrawnWhenTheNextIsStored() {
            askOneQuestion()
            const thread = byName("chatThread")
            const question = thread.itemAtIndex(0)
            verify(question, "the first question is drawn")
            typeAndSend("Who gets the budget?")
            tryVerify(() => !screen.state.isSending && screen.state.messages.length === 4, 10000)
            tryVerify(() => screen.state.streamingText === "", 5000, "the stored answer takes the streamed one's place")
            verify(!screen.state.liveText.hasText)
            compare(thread.itemAtIndex(0), question)
            compare(screen.state.messages[2].content, "Who gets the budget?")
        }

        // The end of a long answer: the rows go from the local question and the streamed copy to the stored
        // question and answer in one step, and on screen the streamed copy stays until the stored answer shows
        // in its place; no frame shows both, or neither. The new conversation's first read of its thread may
        // come back before the backend stores the exchange, or only once it has, while the answer still
        // streams (the backend stores the exchange before it streams, and a slow read comes back late).
        function test_aLongAnswerHandsOverToItsStoredCopyInOneStep_data() {
            return [ { tag: "thread read at once", readDelayMs: 0 },
                     { tag: "thread read while the answer streams", readDelayMs: 1000 } ]
        }
        function test_aLongAnswerHandsOverToItsStoredCopyInOneStep(data) {
            // Three long sentences of a note, each sharing the question's words, make an answer of some length.
            const clause = "the budget for the board covers travel, rooms, printing, the caterer and the hall, "
            let text = ""
            for (let i = 0; i < 3; ++i)
                text += "Send the budget to the board in part " + i + ": " + clause.repeat(8) + "and nothing else. "
            ConversationDriver.storeNote("Board budget", text)
            openNew()
            const thread = byName("chatThread")
            const streamed = byName("chatStreamingAnswer")
            const faults = []
            let streamedSeen = false
            let storedSeen = false
            let streamedBubble = null
            let streamedUntil = 0
            const listed = () => {
                if (screen.state.isStreaming)
                    streamedUntil = Date.now()
                const messages = screen.state.messages
                if (messages.filter(m => m.role === "user").length > 1)
                    faults.push("the question listed twice")
                if (screen.state.streamingText !== "" && messages.some(m => m.role === "assistant"))
                    faults.push("the stored answer listed beside the streamed one")
            }
            const drawn = () => {
                const row = thread.itemAtIndex(1)
                const storedShown = row !== null && row.visible && row.height > 0
                streamedSeen = streamedSeen || streamed.visible
                if (streamed.visible)
                    streamedBubble = streamed.bubble
                if (storedShown && streamed.visible)
                    faults.push("both copies on screen")
                if (streamedSeen && !storedSeen && !storedShown && !streamed.visible)
                    faults.push("neither copy on screen")
                storedSeen = storedSeen || storedShown
            }
            const window = screen.Window.window
            screen.state.threadChanged.connect(listed)
            screen.state.sendChanged.connect(listed)
            window.frameSwapped.connect(drawn)
            if (data.readDelayMs > 0)
                verify(ConversationDriver.delayNextRead("chat_messages", data.readDelayMs))
            const asked = Date.now()
            typeAndSend("When do I send the budget to the board?")
            tryVerify(() => storedSeen && !streamed.visible, 20000, "the stored answer takes the streamed copy's place")
            window.frameSwapped.disconnect(drawn)
            screen.state.threadChanged.disconnect(listed)
            screen.state.sendChanged.disconnect(listed)
            compare(faults, [])
            // The slow read went out as the conversation was made: an answer that streamed on well past its delay
            // shows that it came back mid-answer.
            if (data.readDelayMs > 0)
                verify(streamedUntil - asked > 2 * data.readDelayMs, "the answer streamed well past the slow read")
            compare(screen.state.messages.length, 2)
            verify(ChatViews.storedAnswerInBlocks(screen.state.messages[1]), "an answer long enough to be made in blocks")
            // Its text was the streamed one: the stored answer is drawn in the bubble it streamed in.
            verify(streamedBubble !== null)
            compare(findChild(thread.itemAtIndex(1), "chatStoredAnswerBlocks"), streamedBubble)
        }

        function test_stopKeepsThePartialAnswerAndFreesTheComposer() {
            const session = ConversationDriver.storeSession("Stops")
            open({ sessionId: session })
            verify(ConversationDriver.scriptAnswer(["First words ", "of an answer ", "that goes on ", "and on."], 1500))
            typeAndSend("Tell me everything")
            tryVerify(() => screen.state.streamingText.indexOf("First words") >= 0, 5000)
            const stop = byName("chatStopButton")
            verify(stop && stop.enabled)
            mouseClick(stop)
            // Stopped at once, though the next piece is still a second away.
            tryVerify(() => !screen.state.isSending, 500)
            const last = screen.state.messages[screen.state.messages.length - 1]
            compare(last.role, "assistant")
            compare(last.content, "First words")
            verify(byName("chatSendButton"))
        }

        function test_aDroppedConnectionShowsNotSentAndRetryShowsTheStoredAnswer() {
            ConversationDriver.storeNote("Board prep", "Send the budget to the board by 2025-05-02.")
            const session = ConversationDriver.storeSession("Drops")
            open({ sessionId: session })
            verify(ConversationDriver.dropAfterStoring())
            typeAndSend("When is the budget due?")
            const row = byName("chatSendErrorRow")
            tryVerify(() => row.visible, 10000)
            verify(byName("chatSendErrorText").text.indexOf("Not sent") === 0)
            compare(screen.state.messages[screen.state.messages.length - 1].notSent, true)
            compare(ConversationDriver.rows("chat_messages").length, 2)

            mouseClick(byName("chatSendRetry"))
            tryVerify(() => !row.visible, 5000)
            // Nothing was sent again: the stored question and answer show.
            tryVerify(() => screen.state.messages.length === 2 && screen.state.messages[1].role === "assistant", 5000)
            compare(ConversationDriver.rows("chat_messages").length, 2)
        }

        function test_aFailedFirstQuestionLeavesNoConversation() {
            openNew()
            verify(ConversationDriver.failNextAnswer())
            typeAndSend("Will this fail?")
            tryVerify(() => byName("chatSendErrorRow").visible, 10000)
            tryCompare(screen.state, "threadSessionId", "", 5000)
            compare(ConversationDriver.rows("chat_sessions").length, 0)
            compare(byName("chatConversationTitle").text, "Ask AI")
            // The failed question stays, and closing the row puts it back into the composer.
            compare(screen.state.messages.length, 1)
            mouseClick(byName("chatSendErrorClose"))
            compare(screen.composerText, "Will this fail?")
        }

        function test_unsentTextSurvivesLeavingAndReturning_data() {
            return [ { tag: "text", typed: "Half a question", kept: "Half a question" },
                     { tag: "only spaces", typed: "   ", kept: "" } ]
        }
        function test_unsentTextSurvivesLeavingAndReturning(data) {
            openNew()
            byName("chatComposerInput").text = "Something"
            byName("chatComposerInput").text = data.typed
            screen.destroy()
            screen = null
            wait(0)
            openNew()
            compare(screen.composerText, data.kept)
        }

        function test_aHandedFirstQuestionIsSentOnce() {
            ConversationDriver.storeNote("Board prep", "Send the budget to the board by 2025-05-02.")
            ConversationDriver.handFirstPrompt("Summarize my notes")
            openNew()
            tryVerify(() => screen.state.messages.length >= 1, 3000)
            compare(screen.state.messages[0].content, "Summarize my notes")
            tryVerify(() => !screen.state.isSending, 10000)
            screen.destroy()
            screen = null
            wait(0)
            openNew()
            wait(200)
            compare(screen.state.messages.length, 0)
            compare(ConversationDriver.rows("chat_sessions").length, 1)
        }

        function test_aDeletedConversationSaysSoAndSendsNothing() {
            open({ sessionId: "7d5f0e3c-1b1d-4a57-9a51-8e0f5f0c2a11" })
            tryCompare(byName("chatStateTitle"), "text", "This chat is no longer here", 5000)
            verify(byName("chatStateSecond").visible)
            verify(!byName("chatStateRetry").visible)
            verify(!byName("chatComposerInput").enabled)
            verify(!byName("chatConversationMenu").visible)
            verify(!screen.state.sendComposerText("Anyone there?"))
        }

        function test_aFollowUpPillAsksItsQuestion() {
            ConversationDriver.storeNote("Board prep", "Send the budget to the board by 2025-05-02. The board reviews the budget on Friday.")
            const session = ConversationDriver.storeSession("Follow")
            open({ sessionId: session })
            typeAndSend("When does the board review the budget?")
            const footer = byName("chatThread").footerItem
            const block = findChild(footer, "chatPostAnswerBlock")
            tryVerify(() => block.visible && screen.state.followUps.length > 0, 10000)
            // The pills are made again when the stored exchange takes the local copies' place: the one tapped is
            // found after that.
            tryVerify(() => screen.state.messages.length === 2 && screen.state.streamingText === "", 5000)
            waitForRendering(byName("chatThread"))
            const question = screen.state.followUps[0]
            const pill = findChild(block, "chatFollowUp")
            verify(pill)
            byName("chatThread").positionViewAtEnd()
            waitForRendering(byName("chatThread"))
            mouseClick(pill)
            tryVerify(() => screen.state.messages.length >= 3, 3000)
            compare(screen.state.messages[2].content, question)
            // Never while the next question is being sent.
            verify(!block.visible)
        }

        function test_aFailedAnswerCanBeAskedAgain() {
            // No note to answer from: the stand-in stores its failure text as the answer.
            const session = ConversationDriver.storeSession("Nothing")
            open({ sessionId: session })
            typeAndSend("Anything at all?")
            tryVerify(() => screen.state.messages.length === 2 && screen.state.messages[1].failedAnswer === true, 10000)
            // The list makes the new row's bubble when it next lays itself out.
            tryVerify(() => findChild(byName("chatThread"), "chatFailedAnswer") !== null, 3000)
            const failed = findChild(byName("chatThread"), "chatFailedAnswer")
            const again = findChild(failed, "chatAskAgain")
            verify(again.visible)
            mouseClick(again)
            tryVerify(() => screen.state.messages.length >= 3, 3000)
            compare(screen.state.messages[2].content, "Anything at all?")
        }

        function test_aConversationOverTwoNotesCountsThemThenLinksThemOnItsFirstQuestion() {
            const a = ConversationDriver.storeNote("Budget review", "The budget is due on Friday.")
            const b = ConversationDriver.storeNote("Hiring plan", "Two engineers join in May.")
            open({ sessionId: null, newChat: { scope: "selected", noteIds: [a, b], autofocus: false } })
            // The count shows before the titles have loaded, the chips once they have.
            compare(byName("chatConversationSubtitle").text, "2 notes")
            tryCompare(byName("chatConversationNotes"), "count", 2, 5000)
            const question = "What did we decide about the budget and the hiring plan for the next quarter of this year?"
            typeAndSend(question)
            tryVerify(() => !screen.state.isSending && screen.state.messages.length === 2, 10000)
            const sessions = ConversationDriver.rows("chat_sessions")
            compare(sessions.length, 1)
            compare(sessions[0].scope, "selected")
            compare(sessions[0].title, question.substring(0, 60).trim() + "…")
            const links = ConversationDriver.rows("chat_session_notes").map(link => link.note_id).sort()
            compare(links, [a, b].sort())
        }

        function test_aRefusedNoteLinkLeavesNoConversation() {
            const a = ConversationDriver.storeNote("Budget review", "The budget is due on Friday.")
            open({ sessionId: null, newChat: { scope: "selected", noteIds: [a], autofocus: false } })
            compare(byName("chatConversationSubtitle").text, "1 note")
            verify(ConversationDriver.failNextInsert("chat_session_notes"))
            typeAndSend("When is the budget due?")
            tryVerify(() => byName("chatSendErrorRow").visible, 10000)
            compare(ConversationDriver.rows("chat_sessions").length, 0)
            compare(screen.state.threadSessionId, "")
        }

        function test_theEmptyThreadOffersTheScopesPrompts_data() {
            return [
                { tag: "library", newChat: { scope: "all", noteIds: [] }, first: "What's on my plate?" },
                { tag: "selection", newChat: { scope: "selected", noteIds: ["5b0c1a2e-0000-4000-8000-000000000001"] }, first: "Summarize" },
            ]
        }
        function test_theEmptyThreadOffersTheScopesPrompts(data) {
            open({ sessionId: null, newChat: data.newChat })
            const empty = byName("chatThreadEmpty")
            tryVerify(() => empty.visible, 3000)
            compare(findChild(empty, "chatEmptyPrompt0").prompt.label, data.first)
            verify(findChild(empty, "chatEmptyPrompt7") !== null)
            verify(findChild(empty, "chatEmptyPrompt8") === null)
        }

        function test_aPromptAskedTodayReopensItsConversation() {
            const label = ChatViews.libraryPrompts()[1].label
            const earlier = ConversationDriver.storeSession(label)
            ConversationDriver.reloadSessions()
            tryVerify(() => ConversationDriver.sessionsLoaded(), 5000, "the conversations are listed")
            openNew()
            const chip = findChild(byName("chatThreadEmpty"), "chatEmptyPrompt1")
            mouseClick(chip)
            tryVerify(() => ConversationDriver.location() === "/conversation/" + earlier, 3000, "the earlier conversation opens")
            wait(100)
            compare(screen.state.messages.length, 0)
            compare(ConversationDriver.rows("chat_messages").length, 0)
        }

        function test_aPromptStartsANewConversationTitledWithItsLabel() {
            ConversationDriver.storeNote("Board prep", "Send the budget to the board by 2025-05-02.")
            openNew()
            tryVerify(() => !screen.state.composerBusy, 5000)
            const chip = findChild(byName("chatThreadEmpty"), "chatEmptyPrompt0")
            mouseClick(chip)
            tryVerify(() => !screen.state.isSending && screen.state.messages.length === 2, 10000)
            const sessions = ConversationDriver.rows("chat_sessions")
            compare(sessions.length, 1)
            compare(sessions[0].title, chip.prompt.label)
            compare(screen.state.messages[0].content, chip.prompt.prompt)
        }

        function test_aSpokenQuestionJoinsWhatIsTyped() {
            openNew()
            byName("chatComposerInput").text = "About the launch:  "
            screen.takeSpoken("what did I decide about the budget")
            compare(screen.composerText, "About the launch: what did I decide about the budget")
            compare(byName("chatComposerInput").cursorPosition, screen.composerText.length)
            verify(byName("chatComposerInput").activeFocus)
            compare(screen.state.messages.length, 0)
        }

        function test_insideAPaneTheHeaderHasNoBackButton() {
            const pane = createTemporaryObject(paneComponent, root)
            const inside = findChild(pane, "ChatConversationScreen")
            verify(inside)
            verify(!findChild(inside, "chatConversationBack").visible)
            openNew()
            verify(byName("chatConversationBack").visible)
        }

        function test_theThreadFollowsALongAnswerDown() {
            const session = ConversationDriver.storeSession("Long")
            open({ sessionId: session })
            let pieces = []
            for (let i = 0; i < 40; ++i)
                pieces.push("Line " + i + " of a long answer.\n\n")
            verify(ConversationDriver.scriptAnswer(pieces, 30))
            typeAndSend("Write a lot")
            const thread = byName("chatThread")
            tryVerify(() => thread.contentHeight > thread.height * 1.5, 10000)
            tryVerify(() => !screen.state.isStreaming, 10000)
            tryVerify(() => thread.contentY + thread.height >= thread.contentHeight + thread.originY - 120, 3000)
        }
    }
}
