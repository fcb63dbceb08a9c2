import QtQuick
import QtTest
import Corvella.Translate
import TranslateTest

// The home screen's translate row: nothing of its card while conversation translate is off, and once it is
// switched on the card appears with its language pair and opens the translate screen when tapped.
Item {
    id: window
    width: 600
    height: 400

    // Made first: the environment the row's providers read.
    readonly property var driver: TranslateDriver

    Component {
        id: rowOf
        TranslateHomeRow { width: 500 }
    }

    TestCase {
        name: "TranslateHomeRowView"
        when: windowShown

        function test_theCardIsMadeWhenTheRowFirstShows() {
            const row = createTemporaryObject(rowOf, window)
            verify(row)
            // Off, as the app's configuration leaves it when the backend cannot be reached.
            verify(!row.visible)
            compare(row.implicitHeight, 0)
            compare(findChild(row, "translateHomeCard"), null)

            TranslateDriver.offerHomeRow(row.model)
            verify(row.visible)
            const card = findChild(row, "translateHomeCard")
            verify(card, "the card is made once the row shows")
            verify(card.visible)
            compare(row.implicitHeight, card.implicitHeight + 12)
            compare(card.width, row.width)
            compare(findChild(row, "translateHomePair").text, TranslateLanguages.flag("my") + " ⇄ "
                    + TranslateLanguages.flag("th"))

            waitForRendering(row)
            mouseClick(card)
            tryVerify(() => TranslateDriver.homeRowRoutes().length === 1)
            compare(TranslateDriver.homeRowRoutes()[0], "/translate")
        }
    }
}
