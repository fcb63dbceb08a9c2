import QtQuick
import Corvella.Theme
import Corvella.Tour

// The connector between two parts of a picture: three dots that grow stronger downwards.
Column {
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    spacing: 2
    Repeater {
        model: [0.45, 0.7, 1.0]
        Rectangle {
            required property real modelData
            width: 4
            height: 4
            radius: 2
            color: TourLook.dots(AppTheme.dark)
            opacity: modelData
        }
    }
}
