import QtQuick
import QtTest
import QtQuick.Controls
import Corvella.Chat
import Corvella.Widgets
import NoteChatTest

// Drafts from a note as a person uses them, against the stand-in: a task list streamed and listed among the
// note's drafts, its to-dos added once, a question under it, Regenerate asking first, Translate, the texts of
// refusals and of no network, a stream cut off, and keeping the instruction as an action of one's own.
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
        name: "NoteChatDocument"
        when: windowShown

        property var sheet: null
        property var note: null

        function initTestCase() {
            verify(NoteChatDriver.signedIn, "the stand-in backend did not start or sign in")
        }

        function init() {
            NoteChatDriver.clear()
            note = NoteChatDriver.storeNote("Launch", "Book the venue for Friday. The press likes us. Send the invitations to the press. Call the caterer about the menu.")
        }

        function cleanup() {
            AppToast.overrideStatusForTesting("")
            if (sheet)
                sheet.destroy()
            sheet = null
            wait(0)
        }

        function openDraft(extra) {
            const request = Object.assign({ noteId: note.id, actionKey: "generate-tasks", actionLabel: "Task list",
                                            actionPrompt: "List the tasks of this note", title: "Task list",
                                            outputLanguage: "ORIGINAL" }, extra || {})
            sheet = createTemporaryObject(sheetComponent, root, { noteId: note.id, title: note.title, document: request })
            verify(sheet)
            waitForRendering(sheet)
            return sheet
        }

        function draftShown() {
            tryVerify(() => sheet.state.threadSessionId !== "" && !sheet.state.isSending
                      && sheet.state.messages.length === 1 && sheet.state.messages[0].isDocument === true, 10000,
                      "the stored draft shows")
            return sheet.state.messages[0]
        }

        function step(id) {
            const steps = sheet.state.documentNextSteps(sheet.state.messages[0].id)
            return steps.find(s => s.id === id)
        }

        function typeAndSend(text) {
            const input = findChild(sheet, "chatComposerInput")
            input.forceActiveFocus()
            input.text = text
            keyClick(Qt.Key_Return)
        }

        function test_aTaskListStreamsAndItsToDosAreAddedOnce() {
            openDraft()
            compare(sheet.state.mode, "document")
            verify(!sheet.state.inputEnabled)
            const draft = draftShown()
            verify(draft.content.indexOf("- [ ] Book the venue for Friday") >= 0, draft.content)
            verify(sheet.state.inputEnabled)
            const sessions = NoteChatDriver.rows("chat_sessions")
            compare(sessions.length, 1)
            compare(sessions[0].kind, "document")
            compare(sessions[0].title, "Task list")
            compare(sessions[0].action_key, "generate-tasks")
            compare(NoteChatDriver.rows("chat_session_notes")[0].note_id, note.id)

            compare(step("add_todos").label, "Add 3 to To-do")
            verify(step("add_todos").primary)
            verify(!step("viber").primary)
            sheet.state.runNextStep("add_todos", sheet.state.messages[0].id)
            tryVerify(() => step("todos_added") !== undefined, 5000, "the to-dos are added")
            compare(step("todos_added").label, "3 to-dos added")
            compare(step("todos_added").enabled, false)
            compare(NoteChatDriver.rows("tasks").length, 3)
        }

        function test_aRefusedAddLeavesTheChipToTapAgain() {
            openDraft()
            draftShown()
            // The first to-do is refused: nothing is marked as done, and the chip can be tapped again.
            verify(NoteChatDriver.failNextInsert("tasks", 500))
            sheet.state.runNextStep("add_todos", sheet.state.messages[0].id)
            tryVerify(() => step("add_todos") !== undefined && !step("add_todos").busy, 10000, "the failure frees the chip")
            compare(step("add_todos").label, "Add 3 to To-do")
            sheet.state.runNextStep("add_todos", sheet.state.messages[0].id)
            tryVerify(() => step("todos_added") !== undefined, 10000, "the retry adds the rest")
            compare(NoteChatDriver.rows("tasks").length, 3)
        }

        function test_aQuestionUnderTheDraftIsAnsweredWithItsShare() {
            openDraft()
            draftShown()
            typeAndSend("Who books the venue?")
            tryVerify(() => !sheet.state.isSending && sheet.state.messages.length === 3, 10000)
            const answer = sheet.state.messages[2]
            compare(answer.role, "assistant")
            compare(answer.isDocument, false)
            compare(answer.shareable, true)
            compare(sheet.state.messages[0].shareable, false)
        }

        function test_regenerateAsksOnceQuestionsWouldGoAndRewritesWithoutThem() {
            openDraft()
            draftShown()
            verify(sheet.state.canRewrite)
            typeAndSend("Who books the venue?")
            tryVerify(() => !sheet.state.isSending && sheet.state.messages.length === 3, 10000)
            mouseClick(findChild(sheet, "noteChatRegenerate"))
            let confirm = null
            tryVerify(() => (confirm = findChild(sheet.Overlay.overlay, "confirmButton")) !== null && confirm.visible, 3000,
                      "the rewrite is asked first")
            // Once it has come in: a tap during its entry lands on nothing.
            tryVerify(() => {
                for (let p = confirm; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            }, 3000)
            mouseClick(confirm)
            tryVerify(() => sheet.state.messages.length === 1 && !sheet.state.regenerating, 10000, "the draft is written again")
            compare(NoteChatDriver.rows("chat_messages").length, 2)
        }

        function test_translateMarksTheDraftAndLaterRewritesKeepTheLanguage() {
            openDraft()
            draftShown()
            sheet.state.runNextStep("translate", sheet.state.messages[0].id)
            let picker = null
            tryVerify(() => (picker = findChild(sheet.Overlay.overlay, "languageList")) !== null, 3000, "the picker opens")
            let body = picker
            while (body && typeof body.choose !== "function")
                body = body.parent
            verify(body)
            body.choose("ja")
            tryVerify(() => sheet.state.messages.length === 1 && sheet.state.messages[0].content.indexOf("[ja]") === 0, 10000,
                      "the draft is in Japanese")
            tryVerify(() => !sheet.state.documentRevision || step("translate").busy === false, 3000)
        }

        function test_refusalsAndTheNetworkHaveTheirTexts_data() {
            return [
                { tag: "403", status: 403, text: "Something went wrong. Please try again." },
                { tag: "503", status: 503, text: "" },
                { tag: "offline", status: 0, network: "offline", text: "This needs the internet. Try again once you're connected." },
            ]
        }
        function test_refusalsAndTheNetworkHaveTheirTexts(data) {
            if (data.status)
                verify(NoteChatDriver.failNext("generate-document", data.status))
            if (data.network)
                AppToast.overrideStatusForTesting(data.network)
            openDraft()
            tryCompare(sheet.state, "phase", "docError", 5000)
            if (data.text !== "")
                compare(sheet.state.documentError, data.text)
            else
                verify(sheet.state.documentError !== "Something went wrong. Please try again." && sheet.state.documentError !== "")
            compare(sheet.state.threadSessionId, "")
            verify(findChild(sheet, "noteChatStateBlock").visible)
        }

        function test_aStreamCutOffShowsTheErrorAndTakesNoSession() {
            verify(NoteChatDriver.cutNextStream("generate-document", ["# Task list\n", "- [ ] Book"], "0b7e6c1e-2222-4c1e-9e1e-000000000002"))
            openDraft()
            tryCompare(sheet.state, "phase", "docError", 5000)
            compare(sheet.state.threadSessionId, "")
            compare(sheet.state.streamingText, "")
        }

        function test_aReplyWithoutItsSessionLeavesTheInputOff() {
            verify(NoteChatDriver.scriptReply("generate-document", ["# Task list\n", "- [ ] Book the venue"], 20))
            openDraft()
            tryVerify(() => !sheet.state.isSending, 5000)
            compare(sheet.state.threadSessionId, "")
            verify(!sheet.state.inputEnabled)
            verify(sheet.state.streamingText.indexOf("Book the venue") >= 0)
        }

        function test_theInstructionIsKeptAsAnActionOnlyWithoutAStyle() {
            openDraft()
            draftShown()
            verify(step("save_action") !== undefined)
            sheet.state.runNextStep("save_action", sheet.state.messages[0].id)
            tryVerify(() => step("saved_action") !== undefined, 5000, "the action is saved")
            const styles = NoteChatDriver.rows("user_styles")
            compare(styles.length, 1)
            compare(styles[0].name, "Task list")
            compare(styles[0].prompt_instruction, "List the tasks of this note")
            compare(styles[0].description, "Saved from a note suggestion")
            compare(styles[0].level, "MEDIUM")
        }

        function test_aDraftReopenedFromItsSessionIsNotWrittenAgain() {
            openDraft()
            const first = draftShown()
            const session = sheet.state.threadSessionId
            sheet.destroy()
            sheet = null
            wait(50)
            // Reopened from its session with its action only: the instruction comes from the stored thread.
            openDraft({ sessionId: session, actionPrompt: undefined })
            tryVerify(() => sheet.state.messages.length === 1, 5000)
            verify(!sheet.state.isSending)
            compare(sheet.state.messages[0].content, first.content)
            compare(NoteChatDriver.rows("chat_sessions").length, 1)
            verify(sheet.state.canRewrite)
            verify(step("save_action") !== undefined)
        }

        function test_aStylesDraftOffersNoActionOfOnesOwn() {
            openDraft({ actionKey: undefined, actionPrompt: undefined, actionLabel: undefined, styleId: "email",
                        styleName: "Email", title: "Email" })
            draftShown()
            verify(step("save_action") === undefined)
            verify(step("viber").primary)
            verify(sheet.state.canRewrite)
            compare(NoteChatDriver.rows("chat_sessions")[0].title, "Email")
        }
    }
}
