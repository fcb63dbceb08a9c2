import QtQuick
import Corvella.Widgets

// One of the recording views' line icons, painted in one colour.
Item {
    id: glyph
    // The icon's name under icons/ ("microphone").
    property string name: ""
    property color color: "black"
    property real size: 20

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    TintedIcon {
        id: shape
        anchors.fill: parent
        source: glyph.name === "" ? "" : Qt.resolvedUrl("icons/" + glyph.name + ".svg")
        sourceSize: Qt.size(glyph.size * 2, glyph.size * 2)
        smooth: true
        color: glyph.color
    }
}
