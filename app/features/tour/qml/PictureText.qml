import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Tour

// A text of a tour picture (font sizes are whole pixels: a half-pixel size of the design is rounded up): plain, in the pictures' line height (taller for Burmese script), in the strong
// text colour unless given another, and never read out, since the pictures only decorate what the page says.
Text {
    textFormat: Text.PlainText
    color: TourLook.strongText(AppTheme.dark)
    font.pixelSize: 13
    // The pictures' line height is a factor of the font size.
    property real lineFactor: TourLook.lineHeight(L10n.isMyanmar)
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(font.pixelSize * lineFactor)
    wrapMode: Text.Wrap
    Accessible.ignored: true
}
