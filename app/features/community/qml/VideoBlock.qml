import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.WindowVisibility

// A video block: a stored clip marked to loop plays inline, muted (unless motion is reduced); any other is a
// card with its still, a play disc and its badges, which opens a stored video full screen and sends any other
// to its watch page in the browser. The caption row follows.
Column {
    id: videoBlock

    property var block: ({})
    property var model: null
    property bool active: true
    readonly property bool looping: block.storage && block.loopMuted && !AppMotion.reduced

    spacing: 8

    Loader {
        width: videoBlock.width
        active: videoBlock.looping
        visible: active
        height: item ? item.implicitHeight : 0
        source: "InlineLoopVideo.qml"
        onLoaded: {
            item.url = Qt.binding(() => videoBlock.block.url)
            item.aspect = Qt.binding(() => videoBlock.block.aspect)
            item.poster = Qt.binding(() => videoBlock.block.poster)
            item.active = Qt.binding(() => videoBlock.active)
        }
    }

    VideoFrame {
        id: card
        objectName: "videoCard"
        visible: !videoBlock.looping
        width: videoBlock.width
        height: visible ? implicitHeight : 0
        poster: videoBlock.block.poster || ""
        aspect: videoBlock.block.aspect || 16 / 9

        Rectangle {
            anchors.centerIn: parent
            width: 56
            height: 56
            radius: 28
            color: AppTheme.community.playDisc
            layer.enabled: true
            TintedIcon {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 2
                width: 28
                height: 28
                source: Qt.resolvedUrl("icons/play.svg")
                color: AppTheme.community.playGlyph
            }
        }
        MediaBadge {
            visible: (videoBlock.block.badge || "") !== ""
            x: 10
            y: 10
            text: videoBlock.block.badge || ""
        }
        MediaBadge {
            visible: (videoBlock.block.duration || "") !== ""
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            text: videoBlock.block.duration || ""
        }
        TapHandler {
            cursorShape: Qt.PointingHandCursor
            onTapped: {
                if (videoBlock.block.storage)
                    VideoPlayerOverlay.show(videoBlock, videoBlock.block.url, videoBlock.block.caption)
                else if (videoBlock.model)
                    videoBlock.model.openLink(videoBlock, videoBlock.block.watchUrl)
            }
        }
    }

    RowLayout {
        visible: (videoBlock.block.caption || "") !== "" || (videoBlock.block.openHint || "") !== ""
        width: videoBlock.width
        spacing: 6
        Text {
            Layout.fillWidth: true
            text: videoBlock.block.caption || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall.font
            color: AppTheme.community.muted
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * (videoBlock.block.captionLineHeight || 1.4))
        }
        TintedIcon {
            visible: (videoBlock.block.openHint || "") !== ""
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            source: Qt.resolvedUrl("icons/open-in-new.svg")
            color: AppTheme.community.muted
        }
        Text {
            visible: (videoBlock.block.openHint || "") !== ""
            text: videoBlock.block.openHint || ""
            font: AppTheme.bodySmall.font
            color: AppTheme.community.muted
        }
    }
}
