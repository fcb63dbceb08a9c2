import QtQuick
import Qt5Compat.GraphicalEffects
import Corvella.Host
import Corvella.Theme

// A label with a bright band passing across it from left to right once every 1.6 s. Under reduced motion it
// is plain white.
Item {
    id: shimmer

    required property IndicatorMotion motion
    property alias text: label.text
    property alias elide: label.elide

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        objectName: "shimmerLabel"
        width: shimmer.width
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 13
        font.weight: Font.Medium
        color: DictationOverlayLook.text
        visible: !band.visible
    }
    LinearGradient {
        id: band
        objectName: "shimmerBand"
        anchors.fill: label
        source: label
        visible: shimmer.motion.shimmers
        start: Qt.point(width * shimmer.motion.shimmerStart, height / 2)
        end: Qt.point(width * shimmer.motion.shimmerEnd, height / 2)
        gradient: Gradient {
            GradientStop { position: 0; color: DictationOverlayLook.shimmerDim }
            GradientStop { position: 0.5; color: DictationOverlayLook.text }
            GradientStop { position: 1; color: DictationOverlayLook.shimmerDim }
        }
    }
}
