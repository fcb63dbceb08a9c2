import QtQuick
import Corvella.Host

// The recording dot: a halo grows from it to 2.2 times its size while fading, then starts again. Under
// reduced motion the dot and its halo stand still.
Item {
    id: dot

    required property IndicatorMotion motion
    property color color: DictationOverlayLook.recording

    implicitWidth: 9
    implicitHeight: 9

    Rectangle {
        objectName: "halo"
        anchors.fill: parent
        radius: width / 2
        color: dot.color
        opacity: 0.35 * dot.motion.haloOpacity
        scale: dot.motion.haloScale
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: dot.color
    }
}
