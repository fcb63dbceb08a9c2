import QtQuick
import Corvella.Host
import Corvella.Widgets

// A pencil that writes: it tilts about its tip, drifts sideways and lifts a little on every stroke. Under
// reduced motion it stands upright.
Item {
    id: pencil

    required property IndicatorMotion motion
    property color color: DictationOverlayLook.accent

    implicitWidth: 16
    implicitHeight: 16

    TintedIcon {
        objectName: "pencil"
        anchors.centerIn: parent
        width: 14
        height: 14
        sourceSize: Qt.size(28, 28)
        source: Qt.resolvedUrl("icons/pencil.svg")
        color: pencil.color
        transform: [
            Rotation { origin.x: 0; origin.y: 14; angle: pencil.motion.pencilAngle },
            Translate { x: pencil.motion.pencilX; y: pencil.motion.pencilY }
        ]
    }
}
