import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// The two languages side by side: mine ("I speak") and theirs ("They speak": pinned with a pin, found with
// an "auto" tag, else Auto). Each box opens the language sheet; the second is outlined in teal while a
// language just found draws the eye to it.
Row {
    id: row
    objectName: "translateLangRow"

    property string myLang: "my"
    property string theirPick: ""
    property string autoLang: ""
    property bool highlighted: false
    property var pickMine: null
    property var pickTheirs: null

    spacing: 8

    LangBox {
        objectName: "translateMyBox"
        caption: L10n.text("I speak", "ကျွန်ုပ် ပြောတာ")
        label: TranslateLanguages.label(row.myLang)
        tapAction: row.pickMine
    }
    LangBox {
        objectName: "translateTheirBox"
        caption: L10n.text("They speak", "သူတို့ ပြောတာ")
        label: row.theirPick !== "" ? TranslateLanguages.label(row.theirPick)
             : row.autoLang !== "" ? TranslateLanguages.label(row.autoLang)
             : L10n.text("Auto", "အလိုအလျောက်")
        icon: row.theirPick !== "" ? Qt.resolvedUrl("icons/pin.svg")
            : row.autoLang === "" ? Qt.resolvedUrl("icons/sparkle.svg") : ""
        tag: row.theirPick === "" && row.autoLang !== "" ? "auto" : ""
        highlighted: row.highlighted
        tapAction: row.pickTheirs
    }

    component LangBox: Rectangle {
        id: box
        property string caption
        property string label
        property url icon
        property string tag: ""
        property bool highlighted: false
        property var tapAction: null
        width: (row.width - row.spacing) / 2
        height: Math.max(60, content.implicitHeight + 16)
        radius: 14
        color: AppTheme.translate.card
        border.width: highlighted ? 2 : 1
        border.color: highlighted ? AppTheme.translate.accent : AppTheme.translate.line
        Accessible.role: Accessible.Button
        Accessible.name: caption + " " + label

        Column {
            id: content
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: arrow.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                elide: Text.ElideRight
                text: box.caption
                color: AppTheme.translate.muted
                font: AppTheme.font(12)
            }
            Row {
                spacing: 6
                width: parent.width
                TintedIcon {
                    objectName: "translateLangIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    source: box.icon
                    color: AppTheme.translate.link
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - (autoTag.visible ? autoTag.width + 6 : 0) - 22)
                    elide: Text.ElideRight
                    text: box.label
                    color: AppTheme.translate.ink
                    font: AppTheme.font(15, Font.Bold)
                }
                // The small "auto" pill of a language Auto found.
                Rectangle {
                    id: autoTag
                    objectName: "translateAutoTag"
                    visible: box.tag !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: tagText.implicitWidth + 12
                    height: 18
                    radius: 9
                    color: AppTheme.translate.tealTile
                    border.width: 1
                    border.color: AppTheme.translate.accent
                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: box.tag
                        color: AppTheme.translate.link
                        font: AppTheme.font(11, Font.Bold)
                    }
                }
            }
        }
        TintedIcon {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            source: Qt.resolvedUrl("icons/chevron-down.svg")
            color: AppTheme.translate.muted
        }
        TapHandler { onTapped: if (box.tapAction) box.tapAction() }
    }
}
