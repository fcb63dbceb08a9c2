import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Dictation

// The dictation output choice: the language the words are written in and the style of their wording. Compact,
// two chips for the dictation page's header; else two rows and five style chips for a settings pane.
Item {
    id: controls
    objectName: "dictationOutputControls"

    property bool compact: true
    readonly property alias output: output

    implicitWidth: compact ? chips.implicitWidth : 480
    implicitHeight: compact ? chips.implicitHeight : full.implicitHeight

    DictationOutputModel { id: output }

    readonly property string languageHint: L10n.text("As spoken keeps the language you speak. Pick another to translate as you dictate.",
                                                     "ပြောတဲ့အတိုင်းက သင်ပြောတဲ့ ဘာသာစကားကို ထားပါတယ်။ ပြောရင်း ဘာသာပြန်ချင်ရင် အခြားတစ်ခု ရွေးပါ။")
    readonly property string styleHint: L10n.text("How the words read. As spoken keeps your own wording.",
                                                  "စကားလုံးတွေ ဘယ်လို ဖတ်ရမလဲ။ ပြောတဲ့အတိုင်းက သင့်ကိုယ်ပိုင် စကားလုံးတွေကို ထားပါတယ်။")
    readonly property string languageCaption: L10n.text("Write in", "ရေးမည့်ဘာသာ")
    readonly property string styleCaption: L10n.text("Style", "ပုံစံ")

    Component {
        id: picker
        LanguagePickerSheet { writeThrough: false }
    }

    // The picker changes only the dictation choice, never the app-wide output language.
    function pickLanguage() {
        ModalSheets.showTrackedBottomSheet(controls, picker, {
            backgroundColor: AppTheme.colors.surface,
            properties: { initialCode: output.languageCode }
        }).then(code => { if (code) output.setLanguage(code) })
    }

    Flow {
        id: chips
        visible: controls.compact
        width: controls.width
        spacing: 8

        DictationChip {
            objectName: "languageChip"
            iconText: "\uD83C\uDF10"
            text: controls.languageCaption + ": " + output.languageText
            highlighted: output.languageChanged
            tooltip: controls.languageHint
            onTapped: controls.pickLanguage()
        }
        DictationChip {
            id: styleChip
            objectName: "styleChip"
            iconText: "\u2699"
            text: controls.styleCaption + ": " + output.styleText
            highlighted: output.styleChanged
            tooltip: controls.styleHint
            onTapped: styleMenu.popup(styleChip, 0, styleChip.height + 4)

            AppMenu {
                id: styleMenu
                objectName: "styleMenu"
                currentIndex: output.styleIndex
                Repeater {
                    model: output.styleLabels
                    delegate: MenuItem {
                        required property int index
                        required property string modelData
                        objectName: "styleItem" + index
                        text: modelData
                        checkable: true
                        checked: index === output.styleIndex
                        onTriggered: output.setStyle(index)
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: full
        visible: !controls.compact
        width: controls.width
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 2
                Text {
                    text: controls.languageCaption
                    color: AppTheme.colors.textPrimary
                    font: AppTheme.font(15, Font.DemiBold)
                }
                Text {
                    Layout.fillWidth: true
                    text: controls.languageHint
                    color: AppTheme.colors.textSupporting
                    font: AppTheme.font(13)
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
                }
            }
            PillButton {
                objectName: "languageButton"
                kind: PillStyle.Outline
                Layout.preferredHeight: 34
                labelSize: 14
                iconText: "\uD83C\uDF10"
                text: output.languageText
                pressAction: () => controls.pickLanguage()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                text: controls.styleCaption
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(15, Font.DemiBold)
            }
            Text {
                Layout.fillWidth: true
                text: controls.styleHint
                color: AppTheme.colors.textSupporting
                font: AppTheme.font(13)
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: output.styleLabels
                delegate: DictationChip {
                    required property int index
                    required property string modelData
                    objectName: "styleChoice" + index
                    text: modelData
                    selected: index === output.styleIndex
                    highlighted: selected
                    arrow: false
                    onTapped: output.setStyle(index)
                }
            }
        }
    }
}
