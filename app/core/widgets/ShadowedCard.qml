import QtQuick

// A rounded card with one soft shadow under it.
Item {
    id: root

    property real radius: 24
    property color color: "white"
    property color shadowColor: Qt.rgba(0, 0, 0, 0.12)
    property real shadowOffset: 10
    property real shadowBlur: 30
    readonly property Item fill: shape

    SoftShadow {
        anchors.fill: shape
        cornerRadius: root.radius
        blurRadius: root.shadowBlur / 2
        verticalOffset: root.shadowOffset
        // A see-through card casts a fainter shadow, as its picture would.
        color: Qt.rgba(root.shadowColor.r, root.shadowColor.g, root.shadowColor.b, root.shadowColor.a * root.color.a)
    }
    Rectangle {
        id: shape
        objectName: "cardFill"
        anchors.fill: parent
        radius: root.radius
        color: root.color
    }
}
