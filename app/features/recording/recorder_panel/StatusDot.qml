import QtQuick
import Corvella.WindowVisibility
import Corvella.RecorderPanel

// The live dot: pulses between 60 % and full opacity, standing at full opacity while animations are off.
Rectangle {
    id: dot

    property bool running: true
    property real diameter: 9
    property real pulse: 1

    width: diameter
    height: diameter
    radius: diameter / 2
    color: PanelLook.toneColor(PanelLook.Live, false)
    opacity: 0.6 + 0.4 * pulse

    SequentialAnimation on pulse {
        running: dot.running && dot.visible && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1500; easing.type: Easing.InOutSine }
        NumberAnimation { from: 1; to: 0; duration: 1500; easing.type: Easing.InOutSine }
        onRunningChanged: if (!running) dot.pulse = 1
    }
}
