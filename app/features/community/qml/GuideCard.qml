import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.NetworkImages

// One guide in the list: its picture (cover, else thumbnail, else a film, document or book tile), title,
// excerpt and chips; a tap opens its page.
CommunityCard {
    id: card

    property var guide: ({})
    signal tapped()

    objectName: "guideCard"
    implicitHeight: Math.max(64, details.implicitHeight) + 24

    Rectangle {
        id: picture
        x: 12
        y: 12
        width: 96
        height: 64
        radius: 10
        clip: true
        color: Qt.rgba(AppTheme.community.accent.r, AppTheme.community.accent.g, AppTheme.community.accent.b, 0.10)
        readonly property bool hasPicture: (card.guide.picture || "") !== ""
        TintedIcon {
            anchors.centerIn: parent
            visible: !picture.hasPicture || image.failed
            width: 24
            height: 24
            source: Qt.resolvedUrl("icons/" + (card.guide.tile || "book") + ".svg")
            color: AppTheme.community.accent
        }
        NetworkImage {
            id: image
            anchors.fill: parent
            visible: picture.hasPicture && ready
            source: card.guide.picture || ""
        }
    }
    ColumnLayout {
        id: details
        x: picture.x + picture.width + 12
        y: 12
        width: card.width - x - 12
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: card.guide.title || ""
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.titleSmall.font.pixelSize
            font.weight: Font.Bold
            color: AppTheme.colors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * (card.guide.titleLineHeight || 1.25))
        }
        Text {
            Layout.fillWidth: true
            visible: (card.guide.excerpt || "") !== ""
            text: card.guide.excerpt || ""
            textFormat: Text.PlainText
            font: AppTheme.bodySmall.font
            color: AppTheme.community.muted
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * (card.guide.excerptLineHeight || 1.4))
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: card.guide.chips || []
                GuideChip {
                    required property var modelData
                    objectName: "guideChip"
                    text: modelData.text
                    accent: modelData.accent === true
                    play: modelData.play === true
                }
            }
        }
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: card.tapped()
    }
}
