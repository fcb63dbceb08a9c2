import QtQuick
import Corvella.WindowVisibility

// A circular spinner: a three-quarter arc turning without end, or standing still when not running.
Item {
    id: root

    property color color: "white"
    property real strokeWidth: 2
    property bool running: true
    property real value: 0.75

    implicitWidth: 18
    implicitHeight: 18

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = Math.min(width, height) / 2 - root.strokeWidth / 2
            // Before layout gives the spinner a size there is nothing to draw (and a negative radius).
            if (r <= 0)
                return
            ctx.lineWidth = root.strokeWidth
            ctx.lineCap = "round"
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * root.value)
            ctx.stroke()
        }
        Connections {
            target: root
            function onColorChanged() { canvas.requestPaint() }
            function onValueChanged() { canvas.requestPaint() }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.running && root.visible && AppWindow.visible
        }
    }
}
