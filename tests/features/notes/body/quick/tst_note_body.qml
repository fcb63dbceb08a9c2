import QtQuick
import QtTest
import Corvella.NoteBody
import Corvella.Widgets
import NoteBodyTest

// What a person does with a note's body: reads its label, copies it, double-clicks to edit, plays from a
// time in the speaker turns, confirms a suggested speaker name, rewrites, holds the created line for the
// diagnostics, and renames the note without being able to save a blank title.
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

    SnackBarHost { anchors.fill: parent; z: 10 }

    // The parts of the note page the card reads and writes.
    Component {
        id: pageComponent
        QtObject {
            property var conditions: ({ simple: true, hasAudio: false })
            property bool editing: false
            property bool isStaff: false
            property bool inPane: true
        }
    }
    Component {
        id: cardComponent
        NoteBodyCard { width: root.width }
    }
    // The card as the page scrolls it.
    Component {
        id: scrolledCardComponent
        Flickable {
            property alias card: scrolledCard
            width: root.width
            height: 400
            contentWidth: width
            contentHeight: scrolledCard.height
            NoteBodyCard { id: scrolledCard; width: root.width }
        }
    }
    Component {
        id: turnsModelComponent
        TranscriptTurnsModel { }
    }
    Component {
        id: createdLineComponent
        NoteCreatedLine { width: root.width }
    }
    Component {
        id: sheetComponent
        RenameTitleSheet { width: root.width }
    }
    Component {
        id: controllerComponent
        NoteTitleController { }
    }

    TestCase {
        name: "NoteBody"
        when: windowShown

        function initTestCase() {
            // The recorders stand in for the later parts before any card reads them.
            NoteBodyDriver.clear()
        }
        function init() {
            NoteBodyDriver.clear()
        }

        function makeCard(kind, simple) {
            const page = createTemporaryObject(pageComponent, root)
            page.conditions = { simple: simple, hasAudio: true }
            const card = createTemporaryObject(cardComponent, root,
                                               { note: NoteBodySamples.note(kind), page: page })
            verify(card)
            return card
        }

        function test_simpleNoteReadsRefinedAndCopies() {
            const card = makeCard("simple", true)
            compare(find(card, "bodyLabel").text, "REFINED")
            verify(find(card, "bodySize").text.indexOf("min read") > 0)
            compare(card.copyText(), "Copied to clipboard")
            verify(find(card, "noteBody").visible)
        }

        function test_doubleClickStartsEditing() {
            const card = makeCard("simple", true)
            const viewer = find(card, "noteBody")
            verify(viewer.visible)
            waitForRendering(card)
            mouseDoubleClickSequence(viewer, 10, 10)
            tryVerify(() => card.page.editing)
        }

        function test_turnsShowAndTimeSeeks() {
            const card = makeCard("turns", false)
            const turns = find(card, "transcriptTurns")
            verify(turns, "a transcript of four speakers shows as turns")
            verify(find(card, "transcriptLayout").visible)
            const seeks = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'seekRequested' }", root)
            seeks.target = turns
            const plain = turns.getText(0, turns.length)
            const at = plain.indexOf("0:04")
            verify(at >= 0)
            const place = turns.positionToRectangle(at + 1)
            waitForRendering(turns)
            mouseClick(turns, place.x + 2, place.y + place.height / 2)
            tryCompare(seeks, "count", 1)
            compare(seeks.signalArguments[0][0], 4500)
        }

        function test_selectionSpansTurns() {
            const card = makeCard("turns", false)
            const turns = find(card, "transcriptTurns")
            turns.select(0, turns.length)
            const picked = turns.selectedText
            verify(picked.indexOf("Good morning") >= 0 && picked.indexOf("Then we ship") >= 0)
        }

        function test_aLongTranscriptWritesItsStartThenTheRestAsItIsRead() {
            // GIVEN a two-hour transcript in a card the page scrolls
            const page = createTemporaryObject(pageComponent, root)
            page.conditions = { simple: false, hasAudio: true }
            const view = createTemporaryObject(scrolledCardComponent, root)
            view.card.page = page
            view.card.note = NoteBodySamples.note("long")
            const turns = find(view.card, "transcriptTurns")
            verify(turns)
            waitForRendering(view)

            // THEN only its start is written
            verify(!turns.complete)
            const lastTime = "1:59:55"
            verify(turns.getText(0, turns.length).indexOf(lastTime) < 0)

            // WHEN the reader scrolls on to the end THEN the rest is written, down to the last segment
            tryVerify(() => {
                view.contentY = Math.max(0, view.contentHeight - view.height)
                return turns.complete
            }, 20000)
            verify(turns.getText(0, turns.length).indexOf(lastTime) >= 0)
        }

        function test_writtenTurnsGrowAsTheReaderNearsTheirEnd_data() {
            return [
                { tag: "far from the end", bottom: 400, written: 2000, limit: 40 },
                { tag: "less than a screen left", bottom: 1300, written: 2000, limit: 80 },
                { tag: "at the end", bottom: 2000, written: 2000, limit: 80 },
            ]
        }
        function test_writtenTurnsGrowAsTheReaderNearsTheirEnd(data) {
            const model = createTemporaryObject(turnsModelComponent, root,
                                                { note: NoteBodySamples.note("long"), limit: 40 })
            model.growFor(data.bottom, data.written, 800)
            compare(model.limit, data.limit)
            verify(!model.complete)
        }

        function test_playbackPastTheWrittenTurnsWritesOnToTheSegmentPlaying() {
            const model = createTemporaryObject(turnsModelComponent, root,
                                                { note: NoteBodySamples.note("long"), limit: 40 })
            model.activeIndex = 900
            verify(model.limit > 900)
            verify(model.html.indexOf("background-color") >= 0, "the segment playing is highlighted")
        }

        function test_turnsOutsideAScrollingViewAreWrittenAtOnce() {
            const card = makeCard("long", false)
            const turns = find(card, "transcriptTurns")
            verify(turns.complete)
        }

        function test_rewriteIsOfferedOnSimpleNotesOnceItsPartIs_data() {
            return [
                { tag: "simple, not offered", kind: "simple", simple: true, offered: false, shows: false },
                { tag: "simple, offered", kind: "simple", simple: true, offered: true, shows: true },
                { tag: "transcript, offered", kind: "turns", simple: false, offered: true, shows: false },
            ]
        }
        function test_rewriteIsOfferedOnSimpleNotesOnceItsPartIs(data) {
            NoteBodyDriver.offerRewrite(data.offered)
            const card = makeCard(data.kind, data.simple)
            const rewrite = find(card, "rewriteAction")
            compare(rewrite.visible, data.shows)
            if (data.shows) {
                waitForRendering(card)
                mouseClick(rewrite)
                compare(NoteBodyDriver.rewritten, [card.note.id])
            }
            NoteBodyDriver.offerRewrite(false)
        }

        function test_holdingTheCreatedLineFiveSecondsOpensTheDiagnostics() {
            // GIVEN the created line, seen by a staff member
            const page = createTemporaryObject(pageComponent, root)
            page.isStaff = true
            const line = createTemporaryObject(createdLineComponent, root,
                                               { note: NoteBodySamples.note("simple"), page: page })
            waitForRendering(line)

            // WHEN it is held for a second THEN nothing opens
            mousePress(line)
            wait(1000)
            mouseRelease(line)
            compare(NoteBodyDriver.diagnostics, [])

            // WHEN it is held for five seconds THEN the note's diagnostics open
            mousePress(line)
            tryVerify(() => NoteBodyDriver.diagnostics.length === 1, 7000)
            mouseRelease(line)
            compare(NoteBodyDriver.diagnostics, [line.note.id])
        }

        function test_aDoneAnalysisAsksForNameSuggestions_data() {
            return [
                { tag: "analysis done", kind: "suggestedName", asks: true },
                { tag: "no analysis", kind: "turns", asks: false },
            ]
        }
        function test_aDoneAnalysisAsksForNameSuggestions(data) {
            const card = makeCard(data.kind, false)
            verify(find(card, "transcriptTurns"))
            waitForRendering(card)
            wait(50)
            compare(NoteBodyDriver.suggestionsAskedFor.indexOf(card.note.id) >= 0, data.asks)
        }

        function test_tappingASuggestedNameAsksTheUserToConfirmIt() {
            const card = makeCard("suggestedName", false)
            const turns = find(card, "transcriptTurns")
            const at = turns.getText(0, turns.length).indexOf("Thida")
            verify(at >= 0, "the second voice shows its suggested name")
            const place = turns.positionToRectangle(at + 1)
            waitForRendering(turns)
            mouseClick(turns, place.x + 2, place.y + place.height / 2)
            tryCompare(NoteBodyDriver, "confirmed", ["Voice 2|Thida"])
        }

        function test_saveIsOffForBlanks() {
            const controller = createTemporaryObject(controllerComponent, root)
            const sheet = createTemporaryObject(sheetComponent, root, { controller: controller, startTitle: "Old" })
            const field = find(sheet, "titleField")
            const save = find(sheet, "saveTitle")
            verify(save.enabled)
            field.text = "   "
            verify(!save.enabled)
            field.text = "New\ntitle"
            compare(field.text, "Newtitle")
            verify(save.enabled)
        }
    }
}
