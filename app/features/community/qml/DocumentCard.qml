import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.NetworkImages

// A document of a "cta" block: its thumbnail (or a document tile) with a red band, the title, the meta line
// and where it opens, then a chevron; a tap opens its target.
Rectangle {
    id: documentCard

    property var block: ({})
    property var model: null

    objectName: "documentCard"
    implicitHeight: Math.max(58, details.implicitHeight) + 24
    radius: 14
    color: AppTheme.community.card
    border.width: 1
    border.color: AppTheme.community.cardBorder

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 46
            Layout.preferredHeight: 58
            Layout.alignment: Qt.AlignVCenter
            radius: 4
            clip: true
            color: AppTheme.community.placeholder
            NetworkImage {
                anchors.fill: parent
                visible: (documentCard.block.thumb || "") !== "" && ready
                source: documentCard.block.thumb || ""
            }
            TintedIcon {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -3
                visible: (documentCard.block.thumb || "") === ""
                width: 24
                height: 24
                source: Qt.resolvedUrl("icons/document.svg")
                color: AppTheme.community.documentBand
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 6
                color: AppTheme.community.documentBand
            }
        }
        ColumnLayout {
            id: details
            Layout.fillWidth: true
            spacing: 3
            Text {
                Layout.fillWidth: true
                text: documentCard.block.label || ""
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: AppTheme.colors.textPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * (documentCard.block.titleLineHeight || 1.3))
            }
            Text {
                objectName: "documentMeta"
                Layout.fillWidth: true
                text: documentCard.block.meta || ""
                font.pixelSize: 12
                color: AppTheme.community.muted
            }
            RowLayout {
                spacing: 4
                TintedIcon {
                    Layout.preferredWidth: 12
                    Layout.preferredHeight: 12
                    source: Qt.resolvedUrl("icons/open-in-new.svg")
                    color: AppTheme.community.accent
                }
                Text {
                    text: documentCard.block.hint || ""
                    font.pixelSize: 12
                    color: AppTheme.community.accent
                }
            }
        }
        TintedIcon {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            source: Qt.resolvedUrl("icons/chevron-right.svg")
            color: AppTheme.community.muted
        }
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: if (documentCard.model) documentCard.model.openLink(documentCard, documentCard.block.target)
    }
}
