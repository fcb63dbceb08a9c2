import QtQuick
import Corvella.Widgets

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

    TintedIcon {
        id: shape
        anchors.fill: parent
        source: glyph.name === "" ? "" : Qt.resolvedUrl("icons/" + glyph.name + (glyph.filled ? "-fill" : "") + ".svg")
        sourceSize: Qt.size(glyph.size * 2, glyph.size * 2)
        // Drawn at twice its size, so the icon image settles on a fitted fill: given from the start, the picture is
        // drawn once, where a padded first picture would be drawn again, fitted.
        fillMode: Image.PreserveAspectFit
        smooth: true
        color: glyph.color
    }
}
