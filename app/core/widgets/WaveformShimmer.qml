import QtQuick
import Corvella.WindowVisibility

// Drives the shimmer of the waveform placeholder: while active and motion is allowed, `phase` runs from
// 0 to 1 every 1.6 s; otherwise it is undefined and the placeholder stands still.
Item {
    id: root

    property bool active: false
    property bool reducedMotion: false

    readonly property bool running: active && !reducedMotion
    readonly property var phase: running ? animatedPhase : undefined

    property real animatedPhase: 0

    NumberAnimation on animatedPhase {
        from: 0
        to: 1
        duration: 1600
        loops: Animation.Infinite
        running: root.running && AppWindow.visible
    }
}
