import QtQuick
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Study
import StudyTestSupport

// What a person sees and does on the study tiles: two tiles, Flashcards first; a tick and the set's size once
// a set exists; while one is being made both tiles ignore taps and the other keeps its subtitle; the practice
// sheet's default body says the set's kind and size. In both languages.
Item {
    id: window
    width: 420
    height: 600

    readonly property var deck: ({ kind: "flashcards", cards: [{ q: "Q1", a: "A1" }, { q: "Q2", a: "A2" }] })

    Component {
        id: tilesOf
        StudyTiles { width: 400; surface: "simple" }
    }
    Component {
        id: sheetOf
        PracticeSheetView { width: 400 }
    }

    TestCase {
        name: "StudyTiles"
        when: windowShown

        function init() { StudySupport.useLanguage("en") }
        function cleanup() { StudySupport.useLanguage("en") }

        function subtitleOf(tiles, key) {
            const tile = findChild(tiles, key)
            verify(tile, key)
            return findChild(tile, "studySubtitle").text
        }

        function test_tilesInOrderWithTheirKeys() {
            const tiles = createTemporaryObject(tilesOf, window)
            const cards = findChild(tiles, "study-flashcards")
            const quiz = findChild(tiles, "study-quiz")
            verify(cards && quiz)
            verify(cards.y < quiz.y)
            compare(quiz.y - cards.y - cards.height, 7)
            compare(findChild(cards, "studyTitle").text, "Flashcards")
            compare(subtitleOf(tiles, "study-quiz"), "Four choices, the answer explained")
        }

        function test_aMadeSetShowsItsSize() {
            const tiles = createTemporaryObject(tilesOf, window, { previewSets: [window.deck] })
            compare(subtitleOf(tiles, "study-flashcards"), "2 cards · practise")
            compare(subtitleOf(tiles, "study-quiz"), "Four choices, the answer explained")
        }

        function test_bothTilesAreInertWhileASetIsMade() {
            const tiles = createTemporaryObject(tilesOf, window, { previewMaking: "flashcards" })
            const cards = findChild(tiles, "study-flashcards")
            const quiz = findChild(tiles, "study-quiz")
            verify(!cards.enabled && !quiz.enabled)
            compare(subtitleOf(tiles, "study-flashcards"), "Making your set…")
            verify(findChild(cards, "studyMaking").visible)
            mouseClick(quiz)
            compare(subtitleOf(tiles, "study-quiz"), "Four choices, the answer explained")
            verify(tiles.model.busy)
        }

        function test_burmese() {
            StudySupport.useLanguage("my")
            const tiles = createTemporaryObject(tilesOf, window, { previewSets: [window.deck] })
            compare(findChild(findChild(tiles, "study-quiz"), "studyTitle").text, "ဉာဏ်စမ်း")
            compare(subtitleOf(tiles, "study-flashcards"), "ကတ် 2 ခု · လေ့ကျင့်ရန်")
        }

        function test_theSheetsDefaultBodySaysKindAndSize() {
            const sheet = {
                kind: "quiz", count: 5, bodyComponent: "qrc:/qt/qml/Corvella/Study/PracticeSetSummary.qml",
                keepWith: function () {}
            }
            const view = createTemporaryObject(sheetOf, window, { sheet: sheet })
            tryVerify(() => findChild(view, "practiceKind") !== null)
            compare(findChild(view, "practiceKind").text, "Quiz")
            compare(findChild(view, "practiceCount").text, "5 questions")
        }
    }
}
