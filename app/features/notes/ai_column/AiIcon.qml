import QtQuick
import Qt5Compat.GraphicalEffects

// One of the one-colour line icons of the note's AI parts, drawn in the given colour.
Item {
    id: root

    property url source: ""
    property color color: "black"
    property real size: 18

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        anchors.fill: parent
        visible: false
        source: root.source
        sourceSize: Qt.size(root.size * 2, root.size * 2)
    }
    ColorOverlay {
        anchors.fill: image
        source: image
        color: root.color
    }
}
