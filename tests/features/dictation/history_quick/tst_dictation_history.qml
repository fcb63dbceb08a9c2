import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Dictation
import Corvella.Widgets
import DictationHistoryTest

// The history column and the vocabulary card as a person uses them, against the stand-in.
Item {
    id: window
    width: 1000
    height: 1200

    SnackBarHost { id: bars; anchors.fill: parent; z: 10; reducedMotion: true }

    Component { id: historyColumn; DictationHistoryColumn { width: 600 } }
    Component { id: vocabularyCard; DictationVocabularyCard { x: 620; width: 360 } }

    TestCase {
        name: "DictationHistory"
        when: windowShown

        property var history: null
        property var card: null

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible !== false)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item)
                return find(item.contentItem, name)
            return null
        }
        function snackText() {
            return bars.bar !== null ? bars.bar.message : ""
        }
        function tapInOverlay(name) {
            let button = null
            tryVerify(() => (button = find(Overlay.overlay, name)) !== null && button.visible)
            tryVerify(() => {
                for (let p = button; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            })
            mouseClick(button)
        }

        function initTestCase() {
            verify(DictationHistoryDriver.install())
            DictationHistoryDriver.addWritten("Call Ko Aung about the Shwedagon trip", 65.4)
            history = historyColumn.createObject(window)
            card = vocabularyCard.createObject(window)
            tryCompare(history.historyModel, "phase", "list", 10000)
        }
        function init() {
            while (bars.messenger.showing)
                bars.messenger.hideCurrent()
        }

        function test_1_aRowUnderToday() {
            compare(find(history, "historyCount").text, "1 dictation · 2 min")
            compare(find(history, "historyDay").text, "TODAY")
            const row = find(history, "historyRow")
            compare(find(row, "rowApp").text, "TextEdit")
            compare(find(row, "rowLength").text, "1:05")
            verify(find(row, "rowTime").text.length > 0)
            // A click on the row copies it.
            mouseClick(row, row.width / 2, 20)
            compare(DictationHistoryDriver.copied(), ["Call Ko Aung about the Shwedagon trip"])
            tryVerify(() => snackText() === "Copied")
        }
        function test_2_correctingANameCapturesIt() {
            const row = find(history, "historyRow")
            mouseMove(row, 10, 10)
            mouseClick(find(row, "rowEdit"))
            let field = null
            tryVerify(() => (field = find(Overlay.overlay, "editDictationField")) !== null)
            field.text = "Call Ko Aungthu about the Shwedagon trip"
            tapInOverlay("editDictationSave")
            tryVerify(() => snackText() === "“Aungthu” added to Vocabulary", 5000)
            tryCompare(find(history, "rowText"), "text", "Call Ko Aungthu about the Shwedagon trip", 5000)
            compare(DictationHistoryDriver.terms(), ["Aungthu"])
            // Undo takes the capture back.
            bars.messenger.tapAction()
            tryVerify(() => DictationHistoryDriver.terms().length === 0, 5000)
        }

        function test_3_aFailedTakeIsTriedAgain() {
            DictationHistoryDriver.addFailed()
            tryVerify(() => find(history, "rowRetry") !== null, 5000)
            verify(DictationHistoryDriver.transcribeAs("the weather is fine"))
            mouseClick(find(history, "rowRetry"))
            tryVerify(() => snackText() === "Written down and copied — press Ctrl+V to paste.", 10000)
            tryVerify(() => find(history, "rowRetry") === null, 5000)
            compare(DictationHistoryDriver.copied()[DictationHistoryDriver.copied().length - 1], "the weather is fine")
            tryCompare(find(history, "historyCount"), "text", "2 dictations · 2 min", 5000)
        }

        function test_4_searchKeepsWrittenEntries() {
            const field = find(history, "historySearch")
            field.text = "weather"
            tryVerify(() => history.historyModel.rows.rowCount() === 1)
            field.text = "zz"
            tryCompare(find(history, "historyEmptyText"), "text", "Nothing matches “zz”")
            field.text = ""
        }

        function test_4b_theTextsFollowTheLanguage() {
            DictationHistoryDriver.setLanguage("my")
            tryCompare(find(history, "historyCount"), "text", "အသံစာ 2 ခု · 2 မိနစ်")
            compare(find(history, "historyDay").text, "ဒီနေ့")
            DictationHistoryDriver.setLanguage("en")
            tryCompare(find(history, "historyCount"), "text", "2 dictations · 2 min")
        }

        function test_5_theCardAddsATerm() {
            compare(find(card, "vocabularyCount").text, "0 / 100")
            const field = find(card, "vocabularyField")
            field.text = "Bagan"
            mouseClick(find(card, "vocabularyAdd"))
            tryVerify(() => snackText() === "“Bagan” added to Vocabulary", 5000)
            tryCompare(find(card, "vocabularyCount"), "text", "1 / 100", 5000)
            verify(find(card, "vocabularySection_added") !== null)
            compare(field.text, "")
        }

        function test_6_clearAllEmptiesEverything() {
            mouseClick(find(history, "clearAllButton"))
            tapInOverlay("confirmButton")
            tryCompare(history.historyModel, "phase", "empty", 5000)
            compare(DictationHistoryDriver.serverRows(), 0)
        }
    }
}
