import QtQuick
import QtQuick.Controls.impl

// One of the tour's icons (a name under icons/), painted in one colour.
IconImage {
    property string glyph: ""
    property real size: 18

    width: size
    height: size
    sourceSize: Qt.size(size * 2, size * 2)
    source: glyph === "" ? "" : Qt.resolvedUrl("icons/" + glyph + ".svg")
    Accessible.ignored: true
}
