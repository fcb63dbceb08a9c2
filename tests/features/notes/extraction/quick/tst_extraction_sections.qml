import QtQuick
import QtTest
import Corvella.NoteExtraction
import Corvella.Widgets
import ExtractionTest

// What a person does with the extracted sections of a note against the stand-in backend: reads a long
// section, corrects, removes and puts back a line, makes action items to-dos, corrects one whose to-do did or
// did not follow, fixes a misheard name across the note, and asks an open question.
Item {
    id: root
    width: 420
    height: 1400

    property var messages: []

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function shownIn(item, name) {
        const found = find(item, name)
        if (!found)
            return false
        for (let p = found; p; p = p.parent)
            if (!p.visible)
                return false
        return true
    }
    function settledButton(test, name) {
        let button = null
        test.tryVerify(() => (button = find(root.Window.contentItem, name)) !== null && button.visible, 5000)
        test.tryVerify(() => {
            for (let p = button; p; p = p.parent)
                if (p.scale !== 1 || p.opacity !== 1)
                    return false
            return true
        })
        return button
    }
    function lastMessage() { return messages.length ? messages[messages.length - 1] : null }

    SnackBarHost { id: host; anchors.fill: parent; z: 10; reducedMotion: true }
    Connections {
        target: host.messenger
        function onCurrentChanged() {
            if (host.messenger.showing)
                root.messages = root.messages.concat([host.messenger.current])
        }
    }

    Component {
        id: sectionsComponent
        ExtractionSections { width: root.width }
    }

    TestCase {
        name: "ExtractionSections"
        when: windowShown

        function initTestCase() {
            verify(ExtractionDriver.signedIn, "the stand-in backend did not sign the test user in")
        }
        function init() {
            ExtractionDriver.clearFaults()
            AppToast.overrideStatusForTesting("online")
            host.messenger.hideCurrent()
            root.messages = []
        }

        // prepare(noteId) runs once the note is stored, before the sections show.
        function makeSections(extractions, transcript, prepare) {
            const note = ExtractionDriver.storeNote(JSON.stringify(extractions), transcript || "")
            verify(note !== undefined)
            if (prepare)
                prepare(note.id)
            const sections = createTemporaryObject(sectionsComponent, root, { note: note })
            verify(sections)
            return sections
        }
        // The sections follow the note as the list holds it, as the summary view does.
        function follow(sections) {
            sections.note = ExtractionDriver.listedNote(sections.note.id)
        }
        // Rows are made again whenever their section changes: each step looks its row up anew.
        function rowOf(sections, key) { return find(sections, "row:" + key) }
        function openRow(sections, key) {
            verify(rowOf(sections, key), "no row " + key)
            mouseClick(find(rowOf(sections, key), "rowText"), 5, 5)
            tryVerify(() => shownIn(rowOf(sections, key), "inlineField"))
        }
        function editRow(sections, key, text) {
            openRow(sections, key)
            find(rowOf(sections, key), "inlineField").text = text
            waitForRendering(sections)
            mouseClick(find(rowOf(sections, key), "inlineDone"))
        }

        function test_aLongSectionFolds() {
            const sections = makeSections({ decisions: ["D1", "D2", "D3", "D4", "D5", "D6", "D7"] })
            const frame = find(sections, "section:decisions")
            tryVerify(() => shownIn(frame, "row:decisions#4#D5"))
            verify(!find(frame, "row:decisions#5#D6"))
            const showAll = find(frame, "showAll")
            verify(showAll.visible)
            compare(showAll.text.endsWith("7"), true)
            mouseClick(showAll)
            tryVerify(() => shownIn(frame, "row:decisions#6#D7"))
            verify(!showAll.visible)
        }

        function test_aRemovedLineComesBackInPlace() {
            // GIVEN the only text section of a note with three lines
            const sections = makeSections({ keyPoints: ["K1", "K2", "K3"] })
            const id = sections.note.id
            openRow(sections, "keyPoints#1#K2")

            // WHEN the middle line is deleted
            let remove = null
            tryVerify(() => (remove = find(rowOf(sections, "keyPoints#1#K2"), "inlineDelete")) !== null)
            mouseClick(remove)

            // THEN it is gone, an undo is offered, and "Undo" puts it back where it was
            tryVerify(() => lastMessage() && lastMessage().message === "Removed from the summary", 5000)
            compare(JSON.parse(ExtractionDriver.stored(id, "extractions")).keyPoints, ["K1", "K3"])
            host.messenger.tapAction()
            tryVerify(() => JSON.parse(ExtractionDriver.stored(id, "extractions")).keyPoints.length === 3, 5000)
            compare(JSON.parse(ExtractionDriver.stored(id, "extractions")).keyPoints, ["K1", "K2", "K3"])
        }

        function test_theUndoOutlivesTheSections() {
            // GIVEN a note whose whole extraction is one line
            const sections = makeSections({ decisions: ["Only line"] })
            const id = sections.note.id
            sections.controller.deleteString("decisions", 0, "Only line")
            tryVerify(() => lastMessage() && lastMessage().message === "Removed from the summary", 5000)

            // WHEN the sections go away with it, and the undo is tapped
            sections.destroy()
            wait(50)
            host.messenger.tapAction()

            // THEN the line is back
            tryVerify(() => ExtractionDriver.stored(id, "extractions").indexOf("Only line") >= 0, 5000)
        }

        function test_aFixedNameIsOfferedForTheWholeNote() {
            // GIVEN a key point and a transcript that both say "Jon", online
            const sections = makeSections({ keyPoints: ["Jon owns the budget"] }, "Then Jon said the budget is fine.")
            const id = sections.note.id

            // WHEN "Jon" is corrected to "John"
            editRow(sections, "keyPoints#0#Jon owns the budget", "John owns the budget")

            // THEN the sheet offers to fix it everywhere; "Fix all" changes the transcript and the summary
            const fixAll = settledButton(this, "fixAll")
            compare(find(root.Window.contentItem, "fixTitle").text, "Fix “Jon” → “John” everywhere")
            verify(!messages.some(m => m.message.indexOf("Vocabulary") >= 0))
            mouseClick(fixAll)
            tryVerify(() => ExtractionDriver.stored(id, "original_text") === "Then John said the budget is fine.", 5000)
            compare(ExtractionDriver.stored(id, "summary"), "John and Ada met.")
            // and only then does the vocabulary say it learnt the spelling
            tryVerify(() => messages.some(m => m.message === "“John” added to Vocabulary"), 5000)
        }

        function test_noOfferOffline() {
            AppToast.overrideStatusForTesting("offline")
            const sections = makeSections({ keyPoints: ["Jon owns the budget"] }, "Then Jon said the budget is fine.")
            editRow(sections, "keyPoints#0#Jon owns the budget", "John owns the budget")
            tryVerify(() => messages.some(m => m.message === "“John” added to Vocabulary"), 5000)
            verify(!find(root.Window.contentItem, "fixAll"))
        }

        function test_addAllMakesEveryItemATodo() {
            const sections = makeSections({ actionItems: [{ id: "a1", text: "Call Jon" }, { id: "a2", text: "Send the deck" }] })
            const id = sections.note.id
            let addAll = null
            tryVerify(() => (addAll = find(sections, "addAll")) !== null && addAll.visible, 5000)
            mouseClick(addAll)
            tryVerify(() => messages.some(m => m.message === "2 added to To-do"), 5000)
            compare(ExtractionDriver.tasksOf(id).length, 2)
            tryVerify(() => { const button = find(sections, "addAll"); return !button || !button.visible }, 5000)
            tryVerify(() => shownIn(rowOf(sections, "actionItems#a1"), "inTodoPill"), 5000)
        }

        function test_aCorrectedItemReachesItsTodo_data() {
            return [
                { tag: "same wording", todo: "Call Jon about it", done: false, sheet: false, message: "Fixed here and on your To-do" },
                { tag: "reworded", todo: "Ring Jon on Friday", done: false, sheet: true, message: "Summary updated" },
                { tag: "done", todo: "Call Jon about it", done: true, sheet: true, message: "Summary updated" }
            ]
        }
        function test_aCorrectedItemReachesItsTodo(data) {
            // GIVEN an item made a to-do
            const sections = makeSections({ actionItems: [{ id: "a1", text: "Call Jon about it" }] }, "",
                                          noteId => verify(ExtractionDriver.storeTask(noteId, "a1", data.todo, data.done)))
            const id = sections.note.id
            tryVerify(() => shownIn(find(sections, "row:actionItems#a1"), "inTodoPill"), 5000)

            // WHEN it is reworded (no single name changes)
            editRow(sections, "actionItems#a1", "Email the whole team about it")

            // THEN the to-do follows, or the divergence sheet asks
            if (data.sheet) {
                const keep = settledButton(this, "keepDifferent")
                compare(find(root.Window.contentItem, "todoBlock").struck, data.done)
                mouseClick(keep)
            }
            tryVerify(() => messages.some(m => m.message === data.message), 5000)
            compare(ExtractionDriver.tasksOf(id)[0].text, data.sheet ? data.todo : "Email the whole team about it")
        }

        function test_theDivergenceSheetStaysUsableAfterAFailure() {
            const sections = makeSections({ actionItems: [{ id: "a1", text: "Call Jon about it" }] }, "",
                                          noteId => verify(ExtractionDriver.storeTask(noteId, "a1", "Call Jon about it", true)))
            const id = sections.note.id
            tryVerify(() => shownIn(find(sections, "row:actionItems#a1"), "inTodoPill"), 5000)
            editRow(sections, "actionItems#a1", "Email the whole team about it")

            // WHEN "Update the to-do" fails once
            const update = settledButton(this, "updateTodo")
            verify(ExtractionDriver.failNext("tasks", "PATCH"))
            mouseClick(update)
            tryVerify(() => messages.some(m => m.kindName === "error"), 5000)
            // THEN the sheet is still there, and a second try updates the to-do and keeps it done
            verify(update.visible)
            tryVerify(() => !update.busy)
            mouseClick(update)
            tryVerify(() => messages.some(m => m.message === "To-do updated"), 5000)
            const task = ExtractionDriver.tasksOf(id)[0]
            compare(task.text, "Email the whole team about it")
            verify(task.completed_at !== null && task.completed_at !== undefined)
        }

        function test_tickingADoneTodoThatFailsPutsTheBoxBack() {
            const sections = makeSections({ actionItems: [{ id: "a1", text: "Call Jon" }] }, "",
                                          noteId => verify(ExtractionDriver.storeTask(noteId, "a1", "Call Jon", false)))
            tryVerify(() => shownIn(rowOf(sections, "actionItems#a1"), "inTodoPill"), 5000)
            const row = rowOf(sections, "actionItems#a1")
            verify(ExtractionDriver.failNext("tasks", "PATCH"))
            mouseClick(find(row, "checkBox"))
            compare(row.checked, true)
            tryVerify(() => row.checked === false, 5000)
            tryVerify(() => messages.some(m => m.kindName === "error"), 5000)
        }

        function test_askBecomesSeeAnswer() {
            const sections = makeSections({ questions: ["Who owns the budget?"] })
            const id = sections.note.id
            const key = "questions#0#Who owns the budget?"
            tryVerify(() => shownIn(rowOf(sections, key), "askPill"), 5000)
            mouseClick(find(rowOf(sections, key), "askPill"))
            tryVerify(() => ExtractionDriver.chatSheetsOpened() === 1)
            ExtractionDriver.storeSession(id, "Who owns the budget?")
            tryVerify(() => find(rowOf(sections, key), "askPill").accessibleLabel.indexOf("See answer") >= 0, 5000)
        }

        function test_thePickerStartsAMissingSection() {
            const sections = makeSections({ decisions: ["D1"] })
            const id = sections.note.id
            mouseClick(find(sections, "addSectionButton"))
            let choice = null
            tryVerify(() => (choice = find(root.Window.contentItem, "choice:keyPoints")) !== null && choice.visible, 5000)
            wait(300)
            mouseClick(choice)
            tryVerify(() => shownIn(find(sections, "addRow:keyPoints"), "inlineField"), 5000)
            find(find(sections, "addRow:keyPoints"), "inlineField").text = "A new point"
            mouseClick(find(find(sections, "addRow:keyPoints"), "inlineDone"))
            tryVerify(() => ExtractionDriver.stored(id, "extractions").indexOf("A new point") >= 0, 5000)
        }

        function test_fixEverywhereStaysOpenAfterAFailure() {
            const sections = makeSections({ keyPoints: ["Jon owns the budget"] }, "Then Jon said the budget is fine.")
            const id = sections.note.id
            editRow(sections, "keyPoints#0#Jon owns the budget", "John owns the budget")
            const fixAll = settledButton(this, "fixAll")

            // WHEN the backend refuses "Fix all" once
            verify(ExtractionDriver.failNextFunction("apply-speaker-rename"))
            mouseClick(fixAll)

            // THEN the sheet stays, usable; "Just here" then leaves the transcript as it was
            tryVerify(() => messages.some(m => m.kindName === "error"), 5000)
            verify(fixAll.visible)
            mouseClick(find(root.Window.contentItem, "justHere"))
            tryVerify(() => messages.some(m => m.message === "“John” added to Vocabulary"), 5000)
            compare(ExtractionDriver.stored(id, "original_text"), "Then Jon said the budget is fine.")
        }

        function test_whileRegeneratingNothingReacts() {
            const sections = makeSections({ decisions: ["D1"] })
            const id = sections.note.id
            ExtractionDriver.setRegenerating(id, true)
            tryCompare(sections, "opacity", 0.4)
            mouseClick(find(rowOf(sections, "decisions#0#D1"), "rowText"), 5, 5)
            wait(200)
            verify(!shownIn(rowOf(sections, "decisions#0#D1"), "inlineField"))
            ExtractionDriver.setRegenerating(id, false)
            tryCompare(sections, "opacity", 1)
        }

        function test_anOfflineCorrectionArrivesAfterReconnecting() {
            // GIVEN no connection
            AppToast.overrideStatusForTesting("offline")
            const sections = makeSections({ keyPoints: ["Jon owns the budget"] }, "Then Jon said the budget is fine.")
            const id = sections.note.id
            verify(ExtractionDriver.dropNextNoteWrite())

            // WHEN a line is corrected
            editRow(sections, "keyPoints#0#Jon owns the budget", "John owns the budget")

            // THEN it counts as saved here, and reaches the backend once the outbox is sent
            tryVerify(() => messages.some(m => m.message === "“John” added to Vocabulary"), 5000)
            verify(ExtractionDriver.stored(id, "extractions").indexOf("John") < 0)
            AppToast.overrideStatusForTesting("online")
            verify(ExtractionDriver.drainOutbox())
            verify(ExtractionDriver.stored(id, "extractions").indexOf("John owns the budget") >= 0)
        }

        function test_removingAnActionItemAsksAndKeepsItsTodo_data() {
            return [
                { tag: "cancel", button: "cancelButton", removed: false },
                { tag: "delete", button: "confirmButton", removed: true }
            ]
        }
        function test_removingAnActionItemAsksAndKeepsItsTodo(data) {
            // GIVEN an item made a to-do, open for editing with a change typed
            const sections = makeSections({ actionItems: [{ id: "a1", text: "Call Jon" }, { id: "a2", text: "Send the deck" }] }, "",
                                          noteId => verify(ExtractionDriver.storeTask(noteId, "a1", "Call Jon", false)))
            const id = sections.note.id
            tryVerify(() => shownIn(rowOf(sections, "actionItems#a1"), "inTodoPill"), 5000)
            openRow(sections, "actionItems#a1")
            find(rowOf(sections, "actionItems#a1"), "inlineField").text = "Call Jon today"

            // WHEN "Delete" is pressed and the question answered
            mouseClick(find(rowOf(sections, "actionItems#a1"), "inlineDelete"))
            mouseClick(settledButton(this, data.button))

            // THEN the editor closes without saving; the item goes only on "Delete"; its to-do stays either way
            tryVerify(() => !shownIn(sections, "inlineField"), 5000)
            if (data.removed)
                tryVerify(() => messages.some(m => m.message === "Removed from the summary"), 5000)
            else
                wait(200)
            const stored = ExtractionDriver.stored(id, "extractions")
            compare(stored.indexOf("Call Jon") >= 0, !data.removed)
            verify(stored.indexOf("Call Jon today") < 0)
            compare(ExtractionDriver.tasksOf(id).length, 1)
        }
    }
}
