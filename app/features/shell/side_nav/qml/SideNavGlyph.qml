import QtQuick
import QtQuick.Controls.impl

// One of the sidebar's glyphs, painted in one colour.
Item {
    id: glyph
    // The glyph's name under icons/ ("house-simple"); the filled form adds "-fill".
    property string name: ""
    property bool filled: false
    property color color: "black"
    property real size: 18

    implicitWidth: size
    implicitHeight: size

    IconImage {
        id: shape
        anchors.fill: parent
        source: glyph.name === "" ? "" : Qt.resolvedUrl("icons/" + glyph.name + (glyph.filled ? "-fill" : "") + ".svg")
        sourceSize: Qt.size(glyph.size * 2, glyph.size * 2)
        smooth: true
        color: glyph.color
        // A clear colour leaves the picture clear (the image would show its own colours untinted).
        visible: glyph.color.a > 0
    }
}
