import QtQuick
import Corvella.Tour

// A still level meter: sixteen bars of fixed heights, fading in from the left.
Row {
    readonly property var levels: [0.35, 0.5, 0.4, 0.7, 0.55, 0.8, 0.6, 0.9, 0.5, 0.75, 0.45, 0.85, 0.6, 0.7, 0.4, 0.65]

    height: 14
    Repeater {
        model: parent.levels
        Item {
            required property real modelData
            required property int index
            width: 5
            height: 14
            Rectangle {
                x: 2
                width: 3
                height: 14 * parent.modelData
                anchors.verticalCenter: parent.verticalCenter
                radius: 1.5
                color: TourLook.wave()
                opacity: 0.35 + parent.index * 0.65 / 16
            }
        }
    }
}
