import QtQuick

// One of the panel's icons, a glyph in the given colour.
Text {
    property real size: 18

    width: size
    height: size
    font.pixelSize: size * 0.9
    font.bold: true
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
