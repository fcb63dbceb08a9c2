import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// Fixes one turn: what it was said in and what it should go into. "Translate again" closes the sheet with
// {heardLang, toLang} once either differs from the turn; dismissing answers nothing. "More" asks the language
// sheet for a language not listed.
Item {
    id: root
    objectName: "translateFixSheet"

    property string heardLang: ""
    property string myLang: ""
    property string theirLang: ""
    property string toLang: ""
    readonly property alias fix: fix

    // "More": the language sheet, with nothing left out and no Auto or recent languages.
    function more() {
        ModalSheets.showAppModalSheet(root, langBody, {
            isScrollControlled: true,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: { current: fix.heard }
        }).then(code => {
            if (code && code !== "auto")
                fix.addMore(code)
        })
    }

    Component {
        id: langBody
        TranslateLangSheet {}
    }

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 24

    TranslateFixModel {
        id: fix
        myLang: root.myLang
        theirLang: root.theirLang
        // The turn's own pair, which the choices start from.
        heardLang: root.heardLang
        toLang: root.toLang
    }

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppTheme.colors.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    component Chip: Rectangle {
        id: chip
        property var chipData: ({})
        signal picked()
        objectName: "translateFixChip_" + (chipData.code || "")
        implicitWidth: chipRow.implicitWidth + 24
        implicitHeight: 36
        radius: 18
        color: chipData.selected ? AppTheme.translate.tealTile : AppTheme.colors.surface
        border.width: 1
        border.color: chipData.selected ? AppTheme.translate.accent : AppTheme.translate.line
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Text {
                visible: !!chip.chipData.selected
                text: "\u2713"
                font: AppTheme.font(13, Font.Bold)
                color: AppTheme.translate.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: chip.chipData.label || ""
                font: AppTheme.font(13, Font.DemiBold)
                color: AppTheme.colors.onSurface
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                visible: !!chip.chipData.note
                text: "  " + (chip.chipData.note || "")
                font: AppTheme.font(11)
                color: AppTheme.translate.muted
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        TapHandler { onTapped: chip.picked() }
        Accessible.role: Accessible.RadioButton
        Accessible.checked: !!chipData.selected
        Accessible.name: chipData.label || ""
    }

    ColumnLayout {
        id: column
        x: 20
        width: parent.width - 40
        spacing: 10

        TranslateGrip { Layout.alignment: Qt.AlignHCenter }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: L10n.text("Fix this one", "ဒါလေး ပြင်မယ်")
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
            color: AppTheme.colors.onSurface
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: L10n.text("Pick what was said and who it is for.", "ဘာပြောခဲ့လဲ၊ ဘယ်သူ့အတွက်လဲ ရွေးပါ။")
            font: AppTheme.font(14)
            lineHeight: 1.45
            color: AppTheme.translate.muted
            wrapMode: Text.Wrap
        }
        Text {
            text: L10n.text("It was said in", "ပြောခဲ့တဲ့ ဘာသာ").toUpperCase()
            font.family: AppTheme.labelSmall.font.family
            font.pixelSize: AppTheme.labelSmall.font.pixelSize
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: AppTheme.translate.muted
        }
        Flow {
            objectName: "translateFixSaidIn"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: fix.saidInChips
                Chip {
                    required property var modelData
                    chipData: modelData
                    onPicked: fix.pickHeard(modelData.code)
                }
            }
            Rectangle {
                objectName: "translateFixMore"
                implicitWidth: moreRow.implicitWidth + 24
                implicitHeight: 36
                radius: 18
                color: AppTheme.translate.soft
                Row {
                    id: moreRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text { text: "\u2315"; font.pixelSize: 15; color: AppTheme.translate.link }
                    Text {
                        text: L10n.text("More", "နောက်ထပ်", "more actions")
                        font: AppTheme.font(13, Font.DemiBold)
                        color: AppTheme.translate.link
                    }
                }
                TapHandler { onTapped: root.more() }
                Accessible.role: Accessible.Button
            }
        }
        Text {
            Layout.topMargin: 6
            text: L10n.text("Translate it into", "ဘာသာပြန်မယ့် ဘာသာ").toUpperCase()
            font.family: AppTheme.labelSmall.font.family
            font.pixelSize: AppTheme.labelSmall.font.pixelSize
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: AppTheme.translate.muted
        }
        Flow {
            objectName: "translateFixInto"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: fix.intoChips
                Chip {
                    required property var modelData
                    chipData: modelData
                    onPicked: fix.pickTo(modelData.code)
                }
            }
        }
        Rectangle {
            objectName: "translateFixAgain"
            readonly property bool enabledNow: fix.changed
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: 48
            radius: 24
            color: AppTheme.translate.accent
            opacity: enabledNow ? 1 : 0.45
            Text {
                anchors.centerIn: parent
                text: L10n.text("Translate again", "ပြန် ဘာသာပြန်မယ်")
                font: AppTheme.font(15, Font.Bold)
                color: AppTheme.translate.onAccent
            }
            TapHandler {
                enabled: parent.enabledNow
                onTapped: ModalSheets.close(root, fix.result())
            }
            Accessible.role: Accessible.Button
            Accessible.name: L10n.text("Translate again", "ပြန် ဘာသာပြန်မယ်")
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: L10n.text("Only this card changes.", "ဒီကတ်ပဲ ပြောင်းမှာပါ။")
            font: AppTheme.font(12.5)
            color: AppTheme.translate.muted
        }
    }
}
