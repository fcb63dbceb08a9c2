import QtQuick
import Corvella.Theme

// The live level wave of the heard card: 14 bars whose heights come from the frame.
Row {
    id: root

    property real scaleFactor: 1
    property var heights: []

    spacing: 2 * scaleFactor
    height: 14 * scaleFactor

    Repeater {
        model: 14
        Rectangle {
            required property int index
            anchors.verticalCenter: parent.verticalCenter
            width: 3 * root.scaleFactor
            height: 14 * root.scaleFactor * (root.heights.length > index ? root.heights[index] : 0.35)
            radius: Math.min(3, width / 2)
            color: AppTheme.colors.primary
            opacity: 0.35 + 0.65 * index / 14
        }
    }
}
