import QtQuick
import Corvella.WindowVisibility
import Corvella.Notes

// A small dot that breathes while work runs; steady at full colour when the user asked for reduced motion.
Rectangle {
    id: dot
    objectName: "pulsingDot"

    property color tint: "black"
    property real phase: 1
    readonly property bool animating: pulse.running

    width: 8
    height: 8
    radius: 4
    color: dot.tint
    opacity: AppMotion.reduced ? 1 : 0.35 + 0.65 * dot.phase

    SequentialAnimation on phase {
        id: pulse
        running: !AppMotion.reduced && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 900 }
        NumberAnimation { from: 1; to: 0; duration: 900 }
    }
}
