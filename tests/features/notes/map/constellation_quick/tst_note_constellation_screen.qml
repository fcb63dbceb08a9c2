import QtQuick
import QtTest
import Corvella.NoteMap

// What a person does on the map of all notes: the cards fade in once measured with a label over each group,
// hovering dims all but a neighbourhood, a click opens the note's panel with its closest notes and a click on
// one of them moves there, find counts its hits, Escape steps back and then closes, and a single note gives
// the text that asks for another.
Item {
    id: window
    width: 1280
    height: 800

    Component {
        id: screenOf
        NoteConstellationScreen { anchors.fill: parent }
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
        name: "NoteConstellationScreen"
        when: windowShown

        function openMap(sample) {
            const screen = createTemporaryObject(screenOf, window)
            verify(screen)
            screen.model.sample = sample
            return screen
        }

        function cardOf(screen, n) {
            return findNamed(screen, "constellationCard:00000000-0000-4000-8000-" + String(n).padStart(12, "0"))
        }

        function test_hoverDimsAndAClickOpensThePanel() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const first = cardOf(screen, 1)
            verify(first)
            tryCompare(first, "opacity", 1)
            compare(screen.model.groups.length, 4)
            verify(screen.model.summary.indexOf("between 12 of 14 notes") >= 0)

            mouseMove(first, 20, 20)
            const faraway = cardOf(screen, 9)
            tryCompare(faraway, "opacity", 0.4)
            tryCompare(cardOf(screen, 2), "opacity", 1)

            mouseClick(first, 20, 20)
            const panel = findNamed(screen, "constellationPanel")
            tryCompare(panel, "visible", true)
            // Hovering elsewhere leaves the panel's rows as they are.
            const neighbour = findNamed(panel, "constellationNeighbour:00000000-0000-4000-8000-000000000002")
            verify(neighbour)
            mouseMove(window, 5, 400)
            tryVerify(() => neighbour.width > 0)
            mouseClick(neighbour)
            compare(screen.model.selected, "00000000-0000-4000-8000-000000000002")

            keyClick(Qt.Key_Escape)
            tryCompare(panel, "visible", false)
            keyClick(Qt.Key_Escape)
            verify(findNamed(screen, "constellationEscToast").visible)
        }

        function test_findCountsItsHits() {
            const screen = openMap("subjects")
            tryVerify(() => screen.model.allMeasured)
            const field = findNamed(screen, "constellationFind")
            mouseClick(field)
            keyClick("t"); keyClick("e"); keyClick("a")
            const hits = findNamed(screen, "constellationFindHits")
            tryCompare(hits, "text", "1 of 2")
            keyClick(Qt.Key_Return)
            compare(hits.text, "2 of 2")
            keyClick(Qt.Key_Escape)
            compare(field.text, "")
        }

        function test_oneNoteAsksForAnother() {
            const screen = openMap("one")
            verify(findNamed(screen, "constellationTooFew").visible)
            verify(!findNamed(screen, "constellationZoomBar").visible)
        }

        function test_notesWithoutLinksShowTheNotice() {
            const screen = openMap("apart")
            verify(findNamed(screen, "constellationNoLinks").visible)
        }
    }
}
