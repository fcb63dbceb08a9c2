import QtQuick
import QtQuick.Layouts
import Corvella.Host
import Corvella.Theme
import Corvella.Widgets

// The card for a text that could not be pasted: it is on the clipboard, here is why, and Copy puts it there
// again. It stands on the bottom edge of its area.
Rectangle {
    id: card

    required property DictationOverlayContent content

    signal copyClicked()
    signal closeClicked()
    signal settingsClicked()

    implicitHeight: rows.implicitHeight + 32
    radius: 16
    color: DictationOverlayLook.surface
    border.color: DictationOverlayLook.outline
    border.width: 1

    ColumnLayout {
        id: rows
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            TintedIcon {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                sourceSize: Qt.size(32, 32)
                source: Qt.resolvedUrl("icons/clipboard.svg")
                color: DictationOverlayLook.warning
            }
            Text {
                objectName: "cardTitle"
                text: card.content.mainText
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: DictationOverlayLook.text
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.rightMargin: 8
            }
            MouseArea {
                objectName: "cardClose"
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                Accessible.role: Accessible.Button
                onClicked: card.closeClicked()

                TintedIcon {
                    anchors.centerIn: parent
                    width: 11
                    height: 11
                    sourceSize: Qt.size(22, 22)
                    source: Qt.resolvedUrl("icons/xmark.svg")
                    color: DictationOverlayLook.muted
                }
            }
        }
        // The dictated text is the user's own words: shown as they are, never as markup.
        Text {
            objectName: "cardText"
            text: card.content.cardText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 13
            color: DictationOverlayLook.cardText
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: Math.min(implicitHeight, 18)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: "cardWhy"
                text: card.content.secondaryText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 12
                color: DictationOverlayLook.secondaryText
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
            }
            OverlayCapsuleButton {
                objectName: "cardSettings"
                visible: card.content.settingsButton
                text: card.content.settingsLabel
                Layout.alignment: Qt.AlignVCenter
                onClicked: card.settingsClicked()
            }
            OverlayCapsuleButton {
                objectName: "cardCopy"
                text: card.content.copyLabel
                Layout.alignment: Qt.AlignVCenter
                onClicked: card.copyClicked()
            }
        }
    }
}
