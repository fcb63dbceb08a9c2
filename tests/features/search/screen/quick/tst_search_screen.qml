import QtQuick
import QtTest
import SearchTest
import Corvella.Search

// What a person does on the search screen's field.
Item {
    id: root
    width: 500
    height: 800

    Component {
        id: screenComponent
        SearchScreen { anchors.fill: parent }
    }

    TestCase {
        name: "SearchScreen"
        when: windowShown

        function initTestCase() {
            // The driver sets up the providers before any view reads them.
            SearchDriver.reset()
        }

        function test_enterOnSpacesDoesNothing() {
            const screen = createTemporaryObject(screenComponent, root)
            const field = findChild(screen, "searchField")
            verify(field)
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(screen.model.fieldText, "  ")
            compare(screen.model.body, SearchScreenState.Idle)
            compare(field.text, "  ")
            compare(SearchDriver.query, "")
            compare(SearchDriver.requests, [])
        }

        function test_enterSearchesAndEnterAgainAsksAgain() {
            SearchDriver.reset()
            const screen = createTemporaryObject(screenComponent, root)
            const field = findChild(screen, "searchField")
            tryVerify(() => field.activeFocus)
            for (const key of "budget")
                keyClick(key)
            keyClick(Qt.Key_Return)
            compare(SearchDriver.query, "budget")
            compare(screen.model.body, SearchScreenState.Submitted)
            tryCompare(SearchDriver, "requests", ["budget"])
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            tryCompare(SearchDriver, "requests", ["budget", "budget"])
            // Leaving the screen empties the query for the next visit.
            screen.destroy()
            tryCompare(SearchDriver, "query", "")
        }

        function test_clearButtonEmptiesTheFieldAndKeepsFocus() {
            const screen = createTemporaryObject(screenComponent, root)
            const field = findChild(screen, "searchField")
            tryVerify(() => field.activeFocus)
            keyClick("b")
            keyClick("u")
            const clear = findChild(screen, "searchClear")
            verify(clear.visible)
            mouseClick(clear)
            compare(field.text, "")
            compare(screen.model.fieldText, "")
            verify(!clear.visible)
            tryVerify(() => field.activeFocus)
        }
    }
}
