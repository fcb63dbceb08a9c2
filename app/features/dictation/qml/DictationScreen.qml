import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Dictation

// The dictation page at "/dictation": whether system-wide dictation is ready and what stands in its way,
// the switch and the microphone test, the key clashes, the output choice, and below them the history and
// the vocabulary card side by side from 1180 wide, the card first when narrower.
Rectangle {
    id: screen
    objectName: "DictationScreen"

    // The history column and the vocabulary card; a preview or a test may place others.
    property Component historyColumn: Component { DictationHistoryColumn {} }
    property Component vocabularyCard: Component { DictationVocabularyCard {} }
    readonly property alias model: dictation
    readonly property bool twoColumns: width >= 1180

    color: AppTheme.colors.pageBackground

    DictationScreenModel { id: dictation }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 4 + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 24
            y: 4
            width: flick.width - 48
            spacing: 0

            Item {
                id: titleBar
                width: parent.width
                height: 56
                Text {
                    id: title
                    objectName: "dictationTitle"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Dictation", "အသံဖြင့်စာရိုက်", "dictation page")
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
                    Accessible.role: Accessible.Heading
                }
                Text {
                    objectName: "dictationNote"
                    anchors.left: title.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.baseline: title.baseline
                    text: L10n.text("Speak in any app\u003B the words land where you type.",
                                    "မည်သည့် app တွင်မဆို ပြောပါ၊ စကားလုံးများ သင်ရိုက်နေသည့်နေရာသို့ ရောက်ပါမည်။")
                    color: AppTheme.colors.textSupporting
                    font: AppTheme.font(13)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            DictationStatusStrip {
                width: parent.width
                model: dictation
            }
            Item { width: 1; height: 12; visible: clashCard.visible }
            DictationClashCard {
                id: clashCard
                width: parent.width
                visible: dictation.showClashCard
                rows: dictation.clashRows
                onAction: (row, action, key) => dictation.clashAction(row, action, key)
            }
            Item { width: 1; height: 12 }
            DictationOutputControls {
                width: parent.width
                compact: true
            }
            Item { width: 1; height: 24 }
            Item {
                id: columns
                objectName: "dictationColumns"
                width: parent.width
                readonly property real gap: history.height > 0 && vocabulary.height > 0 ? 24 : 0
                height: screen.twoColumns ? Math.max(history.height, vocabulary.height)
                                          : vocabulary.height + gap + history.height

                Loader {
                    id: history
                    objectName: "historySlot"
                    x: 0
                    y: screen.twoColumns ? 0 : vocabulary.height + columns.gap
                    width: screen.twoColumns ? columns.width - 360 - 24 : columns.width
                    height: item ? item.implicitHeight : 0
                    sourceComponent: screen.historyColumn
                }
                Loader {
                    id: vocabulary
                    objectName: "vocabularySlot"
                    x: screen.twoColumns ? columns.width - 360 : 0
                    y: 0
                    width: screen.twoColumns ? 360 : columns.width
                    height: item ? item.implicitHeight : 0
                    sourceComponent: screen.vocabularyCard
                }
            }
        }
    }
}
