import QtQuick
import Corvella.Widgets
import Corvella.FolderSheets

// One of the folder sheets' glyphs (icons/NAME.svg), painted in one colour.
Item {
    id: glyph
    property string name: ""
    property color color: "black"
    property real size: 18

    implicitWidth: size
    implicitHeight: size

    TintedIcon {
        id: shape
        anchors.fill: parent
        source: glyph.name === "" ? "" : Qt.resolvedUrl("icons/" + glyph.name + ".svg")
        sourceSize: Qt.size(glyph.size * 2, glyph.size * 2)
        smooth: true
        color: glyph.color
    }
}
