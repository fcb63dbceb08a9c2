import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// The entry to conversation translate below the home screen's quick actions: the feature's name, the
// language pair it will use, and a tap that opens the translate screen (offering first to continue the
// latest conversation). It takes no space while conversation translate is off.
Item {
    id: root
    objectName: "translateHomeRow"

    readonly property alias model: row

    visible: row.shown
    implicitHeight: row.shown && card.item ? card.item.implicitHeight + 12 : 0

    TranslateHomeRowModel {
        id: row
        onStartWanted: latest => sheets.showStart(root, latest, row.voiceOffered).then(choice => {
            if (choice)
                row.answerStart(true, choice.sessionId || "", !!choice.voice)
            else
                row.answerStart(false, "", false)
        })
    }
    TranslateSheets { id: sheets }

    // The card is made when the row first shows, and goes when it is switched off: most users never turn
    // conversation translate on, and the home screen is made at every start.
    Loader {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: row.shown
        sourceComponent: Rectangle {
            objectName: "translateHomeCard"
            implicitHeight: Math.max(64, texts.implicitHeight + 20)
            radius: 16
            color: AppTheme.translate.card
            border.width: 1
            border.color: AppTheme.translate.line
            Accessible.role: Accessible.Button
            Accessible.name: title.text

            Rectangle {
                id: tile
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 12
                color: AppTheme.translate.tealTile
                TintedIcon {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    source: Qt.resolvedUrl("icons/translate.svg")
                    color: AppTheme.translate.accent
                }
            }
            Column {
                id: texts
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: pill.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    id: title
                    width: parent.width
                    elide: Text.ElideRight
                    text: L10n.text("Translate", "ဘာသာပြန်", "translate screen")
                    color: AppTheme.translate.ink
                    font: AppTheme.font(15, Font.Bold)
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: L10n.text("Hold, speak, hear it in their language", "ဖိထားပြီး ပြောပါ၊ သူတို့ဘာသာစကားနဲ့ ပြန်ကြားရပါမယ်")
                    color: AppTheme.translate.muted
                    font: AppTheme.font(13)
                }
            }
            Rectangle {
                id: pill
                objectName: "translateHomePill"
                anchors.right: chevron.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: pair.implicitWidth + 16
                height: 28
                radius: 14
                color: AppTheme.translate.soft
                Text {
                    id: pair
                    objectName: "translateHomePair"
                    anchors.centerIn: parent
                    // Laid out only while the row shows: the flags and the arrow are in none of the app's fonts,
                    // and a hidden text would load the fallback fonts for them at every start.
                    text: row.shown ? TranslateLanguages.flag("my") + " ⇄ " + TranslateLanguages.flag(row.lastLang) : ""
                    color: AppTheme.translate.ink
                    font: AppTheme.font(14)
                }
            }
            TintedIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                source: Qt.resolvedUrl("icons/chevron.svg")
                color: AppTheme.translate.muted
            }
            TapHandler { onTapped: row.open() }
        }
    }
}
