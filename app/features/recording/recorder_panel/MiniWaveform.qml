import QtQuick
import Corvella.WindowVisibility
import Corvella.RecorderPanel

// Five small bars that wave with the take's level; still at 6 pixels when silent or while animations are off.
Row {
    id: wave

    property QtObject model: null
    property bool running: true
    property real phase: 0
    readonly property var heights: model ? model.miniWaveHeights(phase) : [6, 6, 6, 6, 6]

    spacing: 2
    height: 16

    NumberAnimation on phase {
        running: wave.running && wave.visible && AppWindow.visible
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
    }

    Repeater {
        model: 5
        Rectangle {
            objectName: "miniWaveBar"
            width: 2.5
            height: wave.heights[index]
            radius: 1.5
            anchors.verticalCenter: parent.verticalCenter
            color: PanelLook.toneColor(PanelLook.Live, false)
            opacity: 0.8
        }
    }
}
