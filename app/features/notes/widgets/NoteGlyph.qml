import QtQuick
import Corvella.Notes
import Corvella.Widgets

// One of the notes glyphs (a name under icons/, or a full address), painted in one colour.
Item {
    id: glyph

    property string name: ""
    property color color: "black"
    property real size: 14

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    TintedIcon {
        id: shape
        anchors.fill: parent
        source: glyph.name === "" ? "" : (glyph.name.indexOf(":") >= 0 ? glyph.name : Qt.resolvedUrl("icons/" + glyph.name + ".svg"))
        sourceSize: Qt.size(glyph.size * 2, glyph.size * 2)
        // Drawn at twice its size, so the icon image settles on a fitted fill: given from the start, the picture is
        // drawn once, where a padded first picture would be drawn again, fitted.
        fillMode: Image.PreserveAspectFit
        smooth: true
        color: glyph.color
    }
}
