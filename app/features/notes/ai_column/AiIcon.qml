import QtQuick
import QtQuick.Controls.impl

// One of the one-colour line icons of the note's AI parts, drawn in the given colour.
Item {
    id: root

    property url source: ""
    property color color: "black"
    property real size: 18

    implicitWidth: size
    implicitHeight: size

    IconImage {
        id: image
        anchors.fill: parent
        source: root.source
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        color: root.color
        // A clear colour leaves the picture clear (the image would show its own colours untinted).
        visible: root.color.a > 0
    }
}
