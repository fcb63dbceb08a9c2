import QtQuick
import Corvella.WindowVisibility
import Corvella.NotePlayerBar

// A thin line of how much has played (or downloaded); a sliding segment while the amount is unknown.
Item {
    id: root

    property real value: 0
    property bool indeterminate: false
    property real lineHeight: 2
    property bool reducedMotion: false

    implicitHeight: lineHeight
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(0.21, 0.72, 0.73, 0.18)
    }
    Rectangle {
        objectName: "fill"
        visible: !root.indeterminate
        width: parent.width * Math.max(0, Math.min(1, root.value))
        height: parent.height
        radius: height / 2
        color: PlayerBarTexts.accent()
    }
    Rectangle {
        id: runner
        visible: root.indeterminate
        width: parent.width / 3
        height: parent.height
        radius: height / 2
        color: PlayerBarTexts.accent()
        NumberAnimation on x {
            from: -runner.width
            to: root.width
            duration: 1200
            loops: Animation.Infinite
            running: root.indeterminate && !root.reducedMotion && AppWindow.visible
        }
    }
}
