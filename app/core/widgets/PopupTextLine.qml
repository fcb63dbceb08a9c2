import QtQuick

// A wrapping text drawn in a popup text style ({ font, lineHeight, color }).
Text {
    property var textStyle: ({})

    font: textStyle.font
    color: textStyle.color
    // Line heights are multiples of the font size.
    lineHeight: (textStyle.lineHeight || 1) * font.pixelSize
    lineHeightMode: Text.FixedHeight
    wrapMode: Text.Wrap
    Accessible.name: text
}
