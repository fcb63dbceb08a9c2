import QtQuick
import QtTest
import Corvella.NoteMap

// What a person does on a note's mind map: the cards show once measured, a tap on an item opens its panel,
// Escape steps back and then closes, "?" opens and closes the controls, find counts its hits, and a narrow
// window drops the legend and the overview; Space held moves the map over the cards without opening one.
Item {
    id: window
    width: 1280
    height: 800

    Component {
        id: screenOf
        NoteMapScreen { anchors.fill: parent }
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = findNamed(children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "NoteMapScreen"
        when: windowShown

        // A case that narrows the window leaves it wide again, also when it fails.
        function cleanup() { window.width = 1280 }

        function openMap(kind) {
            const screen = createTemporaryObject(screenOf, window, { note: NoteMapSamples.note(kind) })
            verify(screen)
            tryVerify(() => screen.model.allMeasured || !screen.model.hasHubs)
            return screen
        }

        function test_itemsOpenTheirPanelAndEscapeStepsBack() {
            const screen = openMap("meeting")
            const closing = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: \"closing\" }", window)
            closing.target = screen.model
            const leaf = findNamed(screen, "mapCard:topic:1/action:0")
            verify(leaf)
            tryVerify(() => leaf.opacity > 0)
            mouseClick(leaf)
            const panel = findNamed(screen, "mapLeafPanel")
            tryCompare(panel, "visible", true)
            compare(screen.model.panel.text, "Order 40 kg of jasmine tea")
            verify(findNamed(screen, "mapPanelAdd").visible)

            keyClick(Qt.Key_Escape)
            tryCompare(panel, "visible", false)
            keyClick(Qt.Key_Escape)
            verify(findNamed(screen, "mapEscToast").visible)
            keyClick(Qt.Key_Escape)
            compare(closing.count, 1)
        }

        function test_questionMarkOpensAndClosesTheControls() {
            const screen = openMap("meeting")
            const controls = findNamed(screen, "mapControls")
            keyClick("?")
            tryCompare(controls, "visible", true)
            keyClick("?")
            tryCompare(controls, "visible", false)
        }

        function test_findCountsItsHits() {
            const screen = openMap("meeting")
            screen.model.findText = "jasmine"
            tryCompare(screen.model, "hitText", "1 of 2")
            screen.model.findText = "nothing here"
            compare(screen.model.hitText, "None")
        }

        function test_aNoteWithoutHubsSaysSo() {
            const screen = openMap("empty")
            verify(!screen.model.hasHubs)
            verify(!findNamed(screen, "mapZoomBar").visible)
            verify(!findNamed(screen, "mapFind").visible)
        }

        function test_narrowWindowsDropTheLegend() {
            window.width = 390
            const screen = openMap("meeting")
            verify(screen.model.narrow)
            verify(!findNamed(screen, "mapLegend").visible)
            verify(findNamed(screen, "mapZoomBar").visible)
            window.width = 1280
        }

        function test_aNarrowWindowKeepsTheHintAboveTheNotesPanel() {
            window.width = 390
            const screen = openMap("meeting")
            const hint = findNamed(screen, "mapHint")
            tryVerify(() => hint.visible, 3000, "the first-use hint is not shown")
            screen.model.tapLeaf("topic:1/action:0")
            const panel = findNamed(screen, "mapLeafPanel")
            tryCompare(panel, "visible", true)
            tryVerify(() => hint.y + hint.height <= panel.y, 3000,
                      "the hint ends at " + (hint.y + hint.height) + ", the panel starts at " + panel.y)
        }

        function test_spaceHeldMovesTheMapOverACard() {
            const screen = openMap("meeting")
            const leaf = findNamed(screen, "mapCard:topic:1/action:0")
            tryVerify(() => leaf.opacity > 0)
            // Copied: a point read from a property follows the property.
            const before = Qt.point(screen.model.viewOffset.x, screen.model.viewOffset.y)
            keyPress(Qt.Key_Space)
            const at = leaf.mapToItem(window, 10, 10)
            mousePress(window, at.x, at.y)
            mouseMove(window, at.x - 30, at.y + 20, -1, Qt.LeftButton)
            mouseMove(window, at.x - 60, at.y + 40, -1, Qt.LeftButton)
            mouseRelease(window, at.x - 60, at.y + 40)
            keyRelease(Qt.Key_Space)
            verify(!screen.model.spaceHeld)
            verify(!findNamed(screen, "mapLeafPanel").visible)
            fuzzyCompare(screen.model.viewOffset.x - before.x, -60, 1)
            fuzzyCompare(screen.model.viewOffset.y - before.y, 40, 1)
            // Once let go, a tap on the card opens it again.
            mouseClick(leaf)
            tryCompare(findNamed(screen, "mapLeafPanel"), "visible", true)
        }
    }
}
