import QtQuick
import QtQuick.Controls
import QtTest
import SearchTest
import Corvella.CommandPalette

// What a person does in the command palette: arrows, Enter, Escape and the pointer.
Item {
    id: root
    width: 900
    height: 700

    property var commands: []

    Component {
        id: paletteComponent
        CommandPalette { }
    }

    TestCase {
        name: "CommandPalette"
        when: windowShown

        function initTestCase() {
            // The driver sets up the providers before any view reads them.
            SearchDriver.reset()
        }

        function openPalette() {
            root.commands = []
            // The pointer rests away from the rows.
            mouseMove(root, 1, root.height - 1)
            const palette = createTemporaryObject(paletteComponent, root)
            palette.show(word => root.commands.push(word))
            tryCompare(palette, "opened", true)
            return palette
        }

        function rows(palette) {
            const list = findChild(palette.contentItem, "paletteList")
            verify(list)
            return list
        }

        function test_arrowsMoveAndStopAtBothEnds() {
            const palette = openPalette()
            const last = palette.model.entries.rowCount() - 1
            verify(last >= 2)
            compare(palette.model.selected, 0)
            keyClick(Qt.Key_Up)
            compare(palette.model.selected, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(palette.model.selected, 2)
            for (let i = 0; i < last + 3; ++i)
                keyClick(Qt.Key_Down)
            compare(palette.model.selected, last)
        }

        function test_typingFiltersAndSelectsTheFirstEntry() {
            const palette = openPalette()
            keyClick(Qt.Key_Down)
            keyClick("r")
            keyClick("e")
            keyClick("c")
            compare(findChild(palette.contentItem, "paletteField").text, "rec")
            compare(palette.model.selected, 0)
            const list = rows(palette)
            // "Record" and the by-meaning entry for the words typed, once the list has laid out the rows that
            // changed
            tryVerify(() => list.count >= 2)
            tryVerify(() => {
                const last = list.itemAtIndex(list.count - 1)
                return last !== null && last.label === "Search by meaning for “rec”"
            })
            compare(list.itemAtIndex(0).label, "Record")
        }

        function test_enterRunsTheSelectedEntryAfterClosing() {
            const palette = openPalette()
            keyClick(Qt.Key_Return)
            tryCompare(palette, "opened", false)
            compare(root.commands, ["record"])
        }

        function test_escapeCloses() {
            const palette = openPalette()
            keyClick(Qt.Key_Escape)
            tryCompare(palette, "opened", false)
            compare(root.commands, [])
        }

        function test_hoverSelectsAndClickRuns() {
            const palette = openPalette()
            const list = rows(palette)
            const second = list.itemAtIndex(1)
            verify(second)
            const row = findChild(second, "paletteRow")
            mouseMove(row, row.width / 2, row.height / 2)
            mouseMove(row, row.width / 2 + 4, row.height / 2)
            tryCompare(palette.model, "selected", 1)
            mouseClick(row, row.width / 2, row.height / 2)
            tryCompare(palette, "opened", false)
            compare(root.commands, ["quickNote"])
        }
    }
}
