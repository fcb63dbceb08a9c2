import QtQuick
import Corvella.Widgets

// One of the one-colour line icons of the note's AI parts, drawn in the given colour.
Item {
    id: root

    property url source: ""
    property color color: "black"
    property real size: 18

    implicitWidth: size
    implicitHeight: size

    TintedIcon {
        id: image
        anchors.fill: parent
        source: root.source
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        color: root.color
    }
}
