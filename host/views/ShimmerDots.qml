import QtQuick
import Corvella.Host

// Three dots that rise and brighten in turn, a wave from left to right. Under reduced motion they still
// brighten and dim but stay on the baseline.
Row {
    id: dots

    required property IndicatorMotion motion

    spacing: 4

    Repeater {
        model: dots.motion.dotOpacities.length

        Rectangle {
            required property int index
            objectName: "dot" + index
            width: 4
            height: 4
            radius: 2
            color: DictationOverlayLook.dot
            opacity: dots.motion.dotOpacities[index]
            transform: Translate { y: -dots.motion.dotLifts[index] }
        }
    }
}
