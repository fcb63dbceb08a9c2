import QtQuick
import Corvella.WindowVisibility
import Corvella.RecordingDock

// A rounded bar 5 high showing a share done, or running without end when there is none.
Rectangle {
    id: bar

    // 0 to 1, or undefined for no value.
    property var value: undefined
    property color trackColor: "transparent"
    property bool reducedMotion: false
    readonly property bool determinate: typeof value === "number"

    implicitHeight: 5
    radius: height / 2
    color: trackColor
    clip: true

    // A value stops the endless run where it stood; the fill starts at the left again.
    onDeterminateChanged: if (determinate) fill.x = 0

    Rectangle {
        id: fill
        objectName: "dockProgressFill"
        height: parent.height
        radius: parent.radius
        color: DockLook.progress()
        width: bar.determinate ? bar.width * Math.max(0, Math.min(1, bar.value)) : bar.width * 0.3
        x: 0

        SequentialAnimation on x {
            running: !bar.determinate && !bar.reducedMotion && bar.visible && AppWindow.visible
            loops: Animation.Infinite
            NumberAnimation { from: -bar.width * 0.3; to: bar.width; duration: 1400; easing.type: Easing.InOutQuad }
        }
    }
}
