import QtQuick
import Qt5Compat.GraphicalEffects

// A rounded card with one soft shadow under it.
Item {
    id: root

    property real radius: 24
    property color color: "white"
    property color shadowColor: Qt.rgba(0, 0, 0, 0.12)
    property real shadowOffset: 10
    property real shadowBlur: 30
    readonly property Item fill: shape

    Rectangle {
        id: shape
        objectName: "cardFill"
        anchors.fill: parent
        radius: root.radius
        color: root.color
        visible: false
    }
    DropShadow {
        anchors.fill: shape
        source: shape
        horizontalOffset: 0
        verticalOffset: root.shadowOffset
        radius: root.shadowBlur / 2
        samples: Math.min(64, Math.ceil(root.shadowBlur) + 1)
        color: root.shadowColor
        transparentBorder: true
        cached: false
    }
}
