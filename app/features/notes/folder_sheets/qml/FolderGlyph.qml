import QtQuick
import Qt5Compat.GraphicalEffects
import Corvella.FolderSheets

// One of the folder sheets' glyphs (icons/NAME.svg), painted in one colour.
Item {
    id: glyph
    property string name: ""
    property color color: "black"
    property real size: 18

    implicitWidth: size
    implicitHeight: size

    Image {
        id: shape
        anchors.fill: parent
        visible: false
        source: glyph.name === "" ? "" : Qt.resolvedUrl("icons/" + glyph.name + ".svg")
        sourceSize: Qt.size(glyph.size * 2, glyph.size * 2)
        smooth: true
    }
    ColorOverlay {
        anchors.fill: parent
        source: shape
        color: glyph.color
    }
}
