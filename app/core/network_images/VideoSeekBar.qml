import QtQuick
import Corvella.NetworkImages

// The video's progress along the bottom edge: the track, the buffered part and the played part; pressing
// or dragging seeks to that point.
Item {
    id: root

    property real duration: 0
    property real position: 0
    // 0 ... 1 of the whole.
    property real buffered: 0

    signal seekRequested(real position)

    implicitHeight: 8 + 4 + 12

    function seekAt(x) {
        if (root.duration <= 0 || track.width <= 0)
            return
        const fraction = Math.max(0, Math.min(1, (x - track.x) / track.width))
        root.seekRequested(fraction * root.duration)
    }

    Rectangle {
        id: track
        x: 16
        y: 8
        width: root.width - 32
        height: 4
        radius: 2
        color: MediaViewerLook.track

        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, root.buffered))
            height: parent.height
            radius: 2
            color: MediaViewerLook.buffered
        }
        Rectangle {
            objectName: "videoPlayed"
            width: root.duration > 0 ? parent.width * Math.max(0, Math.min(1, root.position / root.duration)) : 0
            height: parent.height
            radius: 2
            color: MediaViewerLook.played
        }
    }

    MouseArea {
        objectName: "videoSeekArea"
        anchors.fill: parent
        onPressed: (mouse) => root.seekAt(mouse.x)
        onPositionChanged: (mouse) => {
            if (pressed)
                root.seekAt(mouse.x)
        }
    }
}
