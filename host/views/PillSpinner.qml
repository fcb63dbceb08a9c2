import QtQuick
import QtQuick.Shapes
import Corvella.WindowVisibility

// A small turning arc while the note is being made; it turns only while its window shows, and stands still
// where the desktop asks for reduced motion.
Item {
    id: spinner

    property color colour

    implicitWidth: 14
    implicitHeight: 14

    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: spinner.colour
            strokeWidth: 2
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: spinner.width / 2 - 1.5
                radiusY: spinner.height / 2 - 1.5
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible && spinner.Window.window !== null && spinner.Window.window.visible && !AppMotion.reduced
        }
    }
}
