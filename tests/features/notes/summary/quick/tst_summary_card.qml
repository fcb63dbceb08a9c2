import QtQuick
import QtTest
import Corvella.NoteSummary
import Corvella.Widgets
import SummaryTest

// What a person does with a note's summary against the stand-in backend: corrects a line in place, asks for
// a new summary (also when it is already up to date), picks the output language, and restores an earlier
// version from the history.
Item {
    id: root
    width: 420
    height: 900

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
    function findAll(item, name, into) {
        if (!item)
            return into
        if (item.objectName === name)
            into.push(item)
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            findAll(children[i], name, into)
        return into
    }
    function shownIn(item, name) {
        const found = find(item, name)
        return found !== null && found.visible
    }
    // Dismisses the modal sheet the card opened, if any.
    function dismissSheet(test) {
        let button = null
        test.tryVerify(() => (button = find(root.Window.contentItem, "resummarizeButton")) !== null && button.visible)
        ModalSheets.close(button, null)
        test.tryVerify(() => { const open = find(root.Window.contentItem, "resummarizeButton"); return !open || !open.visible })
    }
    // Waits for a dialog's button to settle, then taps it.
    function tapDialogButton(test, name) {
        let button = null
        test.tryVerify(() => (button = find(root.Window.contentItem, name)) !== null && button.visible)
        test.tryVerify(() => {
            for (let p = button; p; p = p.parent)
                if (p.scale !== 1 || p.opacity !== 1)
                    return false
            return true
        })
        test.mouseClick(button)
    }

    SnackBarHost { id: host; anchors.fill: parent; z: 10 }

    Component {
        id: cardComponent
        SummaryCard { width: root.width }
    }
    Component {
        id: lengthSheetComponent
        SummaryLengthSheet { width: root.width }
    }
    Component {
        id: historyComponent
        SummaryHistorySheet { width: root.width }
    }

    SignalSpy { id: toasts; signalName: "toast" }

    TestCase {
        name: "SummaryCard"
        when: windowShown

        // Asks for a frame before waiting for one: a view with nothing new to draw renders none, and the wait
        // ran out its five seconds.
        function renderedNow(item) {
            item.Window.window.update()
            return waitForRendering(item)
        }

        function initTestCase() {
            verify(SummaryDriver.signedIn, "the stand-in backend did not sign the test user in")
            AppToast.overrideStatusForTesting("online")
        }
        function init() {
            SummaryDriver.clearFaults()
            toasts.clear()
        }

        function makeCard(summary, edited) {
            const note = SummaryDriver.storeNote(summary, edited)
            verify(note !== undefined)
            const card = createTemporaryObject(cardComponent, root, { note: note })
            verify(card)
            toasts.target = card.controller
            return card
        }

        function test_aLineIsCorrectedInPlace() {
            // GIVEN a summary
            const card = makeCard("Meeting with Jon about budget", false)
            const id = card.note.id
            verify(shownIn(card, "editHint"))

            // WHEN it is tapped, corrected and saved
            const text = find(card, "summaryText")
            renderedNow(card)
            mouseClick(text, 10, 5)
            tryVerify(() => shownIn(card, "inlineField"))
            verify(!shownIn(card, "editHint"))
            const field = find(card, "inlineField")
            field.text = "Meeting with John about budget"
            renderedNow(card)
            mouseClick(find(card, "inlineDone"))

            // THEN the backend holds it, the first edit kept the old overview, and the editor closed
            tryCompare(toasts, "count", 1)
            compare(toasts.signalArguments[0][1], "Summary updated")
            compare(SummaryDriver.storedSummary(id), "Meeting with John about budget")
            compare(SummaryDriver.versionCount(id), 1)
            tryVerify(() => !shownIn(card, "inlineField"))
        }

        function test_doneWithoutAChangeSavesNothing_data() {
            return [
                { tag: "unchanged", typed: "Plan the launch" },
                { tag: "spaces only", typed: "  Plan the launch  " },
                { tag: "emptied", typed: "   " }
            ]
        }
        function test_doneWithoutAChangeSavesNothing(data) {
            const card = makeCard("Plan the launch", false)
            const id = card.note.id
            card.controller.openEditor()
            tryVerify(() => shownIn(card, "inlineField"))
            find(card, "inlineField").text = data.typed
            renderedNow(card)
            mouseClick(find(card, "inlineDone"))
            tryVerify(() => !shownIn(card, "inlineField"))
            compare(SummaryDriver.versionCount(id), 0)
            compare(SummaryDriver.storedSummary(id), "Plan the launch")
            compare(toasts.count, 0)
        }

        function test_resummarizeOverAnUnsavedChangeAsksFirst_data() {
            return [
                { tag: "keep editing", button: "cancelButton", sheet: false },
                { tag: "discard", button: "confirmButton", sheet: true }
            ]
        }
        function test_resummarizeOverAnUnsavedChangeAsksFirst(data) {
            // GIVEN a summary being edited, with a change
            const card = makeCard("Plan the launch", false)
            card.controller.openEditor()
            tryVerify(() => shownIn(card, "inlineField"))
            find(card, "inlineField").text = "Plan the launch soon"
            const requested = []
            card.controller.lengthSheetRequested.connect(language => requested.push(language))

            // WHEN "Re-summarize" is pressed and the question answered
            mouseClick(find(card, "resummarizeIcon"))
            tapDialogButton(this, data.button)

            // THEN "Keep editing" leaves the editor with its text; "Discard" goes on to the sheet
            if (data.sheet) {
                tryCompare(requested, "length", 1)
                dismissSheet(this)
            } else {
                wait(200)
                compare(requested.length, 0)
                verify(shownIn(card, "inlineField"))
                compare(find(card, "inlineField").text, "Plan the launch soon")
            }
        }

        function test_resummarizeWhenUpToDate() {
            // GIVEN a backend that answers from its cache, after a while
            const card = makeCard("Plan the launch", false)
            verify(SummaryDriver.answerNextOverview(400, true))

            // WHEN "Re-summarize" is pressed and confirmed with "Keep original"
            mouseClick(find(card, "resummarizeIcon"))
            let button = null
            tryVerify(() => (button = find(root.Window.contentItem, "resummarizeButton")) !== null && button.visible)
            wait(300)
            mouseClick(button)

            // THEN the card says it is generating, until the answer says the summary is up to date
            tryVerify(() => shownIn(card, "generatingState"))
            verify(!shownIn(card, "resummarizeIcon"))
            tryCompare(toasts, "count", 1, 5000)
            compare(toasts.signalArguments[0][1], "This summary is already up to date. Tap Re-summarize again for a new version.")
            verify(!shownIn(card, "generatingState"))
        }

        function test_generatingShowsAgainWhenComingBack() {
            const card = makeCard("Plan the launch", false)
            const note = card.note
            verify(SummaryDriver.answerNextOverview(800, false))
            card.controller.generate("")
            tryVerify(() => shownIn(card, "generatingState"))
            card.destroy()
            const again = createTemporaryObject(cardComponent, root, { note: note })
            verify(shownIn(again, "generatingState"))
            tryVerify(() => !shownIn(again, "generatingState"), 5000)
        }

        function test_noSummaryOffersToGenerate() {
            const card = makeCard("   ", false)
            verify(shownIn(card, "emptyState"))
            verify(shownIn(card, "generateButton"))
            verify(!shownIn(card, "resummarizeIcon"))
            verify(!shownIn(card, "historyButton"))
            verify(!shownIn(card, "translateKnob"))
        }

        function test_translateStartsOnBurmeseForAnEnglishSummary() {
            const card = makeCard("Plan the launch", false)
            const requested = []
            card.controller.lengthSheetRequested.connect((language, edited) => requested.push(language))
            renderedNow(card)
            mouseClick(find(card, "translateKnob"))
            tryCompare(requested, "length", 1)
            compare(requested[0], "NONE")
            dismissSheet(this)
        }

        function test_pickingTheOutputLanguage() {
            const sheet = createTemporaryObject(lengthSheetComponent, root, { startingLanguage: "ORIGINAL" })
            const toggle = find(sheet, "outputToggle")
            renderedNow(sheet)
            compare(sheet.model.selected, "ORIGINAL")
            // One tap on "Translate" selects English without the picker.
            mouseClick(toggle, toggle.width * 0.75, toggle.height / 2)
            compare(sheet.model.selected, "ENGLISH")
            verify(sheet.model.targetLabel.indexOf("English") > 0)
            // "Keep original" keeps the target for the next tap.
            renderedNow(sheet)
            mouseClick(toggle, toggle.width * 0.25, toggle.height / 2)
            compare(sheet.model.selected, "ORIGINAL")
            sheet.model.picked("JAPANESE")
            renderedNow(sheet)
            mouseClick(toggle, toggle.width * 0.25, toggle.height / 2)
            renderedNow(sheet)
            mouseClick(toggle, toggle.width * 0.75, toggle.height / 2)
            compare(sheet.model.selected, "JAPANESE")
        }

        function test_restoringAnEarlierVersion() {
            // GIVEN an edited note whose AI summary was kept
            const card = makeCard("My own words", true)
            const id = card.note.id
            SummaryDriver.storeVersion(id, "The AI's words", "ai")
            const sheet = createTemporaryObject(historyComponent, root, { noteId: id })
            tryVerify(() => !sheet.controller.loading)
            // The list makes its rows on its next layout, which a loaded machine can hold back.
            const tags = () => findAll(sheet, "versionTag", []).map(t => t.text)
            tryVerify(() => tags().length === 2, 5000)
            compare(tags(), ["Current", "AI · Medium"])

            // WHEN its Restore is tapped and confirmed
            const restore = findAll(sheet, "restoreButton", []).filter(b => b.visible)[0]
            renderedNow(sheet)
            mouseClick(restore)
            tapDialogButton(this, "confirmButton")

            // THEN the earlier summary is back and the replaced one is kept
            tryVerify(() => SummaryDriver.storedSummary(id) === "The AI's words", 5000)
            compare(SummaryDriver.versionCount(id), 2)
        }
    }
}
