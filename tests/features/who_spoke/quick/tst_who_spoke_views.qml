import QtQuick
import QtTest
import Corvella.Theme
import Corvella.WhoSpoke

// What a person does on the who-spoke views: taps the tile while it listens and once it is done, and in the
// people editor binds voices with the chips, leaves a short voice out, names a new person in the dialog and
// removes a person.
Item {
    id: window
    width: 480
    height: 1200

    Component {
        id: tileOf
        WhoSpokeTile { width: 440 }
    }
    Component {
        id: editorOf
        PeopleEditorSheet {
            width: 460
            layout: "qrc:/qt/qml/Corvella/WhoSpoke/PeopleEditorPlainLayout.qml"
        }
    }

    Component {
        id: fullEditorOf
        PeopleEditorSheet {
            width: 460
            layout: "qrc:/qt/qml/Corvella/WhoSpoke/PeopleEditorFullLayout.qml"
        }
    }

    TestCase {
        name: "WhoSpokeViews"
        when: windowShown

        // Asks for a frame before waiting for one: a view with nothing new to draw renders none, and the wait
        // ran out its five seconds.
        function renderedNow(item) {
            item.Window.window.update()
            return waitForRendering(item)
        }

        function findAll(item, name, found) {
            const list = found || []
            if (!item)
                return list
            if (item.objectName === name && item.visible)
                list.push(item)
            const children = item.children || []
            for (let i = 0; i < children.length; ++i)
                findAll(children[i], name, list)
            return list
        }
        function chip(editor, voiceIndex, text) {
            const blocks = findAll(editor, "voiceBlock")
            const chips = findAll(blocks[voiceIndex], "personChip")
                .concat(findAll(blocks[voiceIndex], "newPersonChip"), findAll(blocks[voiceIndex], "leaveOutChip"))
            return chips.find(c => c.label === text) || null
        }
        // Taps a chip once the editor has laid out the last change.
        function tap(editor, voiceIndex, text) {
            renderedNow(editor)
            const found = chip(editor, voiceIndex, text)
            verify(found, text)
            mouseClick(found)
        }
        function voice(editor, label) {
            return editor.editor.voices.find(v => v.label === label)
        }

        function test_aListeningTileTakesNoTapsAndADoneOneOpensTheSheet() {
            let shown = []
            const tile = createTemporaryObject(tileOf, window, { note: WhoSpokeSamples.note("listening"),
                                                                 openSheet: id => shown.push(id) })
            const opened = createTemporaryObject(spyOf, window, { target: tile.model, signalName: "sheetRequested" })
            verify(tile.visible)
            compare(tile.model.subtitle, "Listening for voices…")
            mouseClick(tile)
            compare(opened.count, 0)
            tile.note = WhoSpokeSamples.note("meeting")
            compare(tile.model.subtitle, "3 people · open")
            mouseClick(tile)
            compare(opened.count, 1)
            compare(shown, [WhoSpokeSamples.note("meeting").id])
        }

        function test_chipsBindVoicesAndLeaveOutToggles() {
            const editor = createTemporaryObject(editorOf, window, { note: WhoSpokeSamples.note("meeting") })
            renderedNow(editor)
            // Voice 1 is Aye Chan's: tapping Mya moves it, tapping Mya again leaves it with nobody
            verify(voice(editor, "Voice 1").chips.find(c => c.text === "Aye Chan").on)
            tap(editor, 0, "Mya")
            verify(voice(editor, "Voice 1").chips.find(c => c.text === "Mya").on)
            tap(editor, 0, "Mya")
            verify(!voice(editor, "Voice 1").chips.some(c => c.on))
            // Only the short Voice 3 can be left out; twice leaves it unmarked
            compare(chip(editor, 0, "Leave out"), null)
            tap(editor, 2, "Leave out")
            verify(voice(editor, "Voice 3").leftOut)
            tap(editor, 2, "Leave out")
            verify(!voice(editor, "Voice 3").leftOut)
        }

        function test_aNewPersonNamedLikeAnotherIsThatPerson() {
            const editor = createTemporaryObject(editorOf, window, { note: WhoSpokeSamples.note("meeting") })
            renderedNow(editor)
            const people = editor.editor.people.length
            tap(editor, 2, "New person")
            // The dialog stands in the window's overlay.
            tryVerify(() => findAll(window.parent, "newPersonField").length === 1)
            const field = findAll(window.parent, "newPersonField")[0]
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_Space)
            for (const c of "Aye Chan")
                c === " " ? keyClick(Qt.Key_Space) : keyClick(c)
            keyClick(Qt.Key_Space)
            compare(field.text, " Aye Chan ")
            keyClick(Qt.Key_Return)
            tryVerify(() => voice(editor, "Voice 3").chips.find(c => c.text === "Aye Chan").on)
            compare(editor.editor.people.length, people)
        }

        function test_theFullLayoutQuotesEachVoiceAndHoldsStillWhileSaving() {
            const editor = createTemporaryObject(fullEditorOf, window, { note: WhoSpokeSamples.note("meeting") })
            renderedNow(editor)
            const laidOut = editor.laidOut
            verify(laidOut.implicitHeight <= laidOut.maxHeight)
            // Each voice shows what it said, cut short with an ellipsis
            const quotes = findAll(editor, "voiceQuote").map(q => q.text)
            compare(quotes, ["Let's start with the budget for the next quarter, then the hiring plan…",
                             "Thanks, Aye. The numbers look fine.", "Sorry, can you repeat that?"])
            // While a save runs, Save spins, nothing else can be pressed and the chips ignore taps
            const save = findAll(editor, "peopleEditorSave")[0]
            const cancel = findAll(editor, "peopleEditorCancel")[0]
            verify(save.enabled && cancel.enabled)
            editor.editor.saving = true
            verify(save.busy)
            verify(!save.enabled && !cancel.enabled)
            tap(editor, 0, "Mya")
            verify(!voice(editor, "Voice 1").chips.find(c => c.text === "Mya").on)
            verify(!findAll(editor, "peopleEditorAddPerson")[0].enabled)
        }

        function test_removingAPersonTakesItsChipsAway() {
            const editor = createTemporaryObject(editorOf, window, { note: WhoSpokeSamples.note("meeting") })
            renderedNow(editor)
            mouseClick(findAll(editor, "personRemove")[0])
            compare(editor.editor.people.length, 1)
            verify(!voice(editor, "Voice 1").chips.some(c => c.text === "Aye Chan"))
            verify(!voice(editor, "Voice 1").chips.some(c => c.on))
        }
    }

    Component {
        id: spyOf
        SignalSpy {}
    }
}
