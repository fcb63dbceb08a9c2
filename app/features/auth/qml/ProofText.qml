import QtQuick
import Corvella.Theme
import Corvella.L10n

// Sample text of the welcome illustration: sized by the picture's scale, with the sample line height, and
// hidden from assistive technologies (the card reads its whole sample as one label).
Text {
    property real scaleFactor: 1
    property real size: 13
    property int weight: Font.Normal

    textFormat: Text.PlainText
    color: AppTheme.colors.textPrimary
    font.family: AppTheme.fontFamilies[0]
    font.pixelSize: Math.round(size * scaleFactor)
    font.weight: weight
    // A multiple of the font size, as fixed heights per line.
    property real lineFactor: L10n.languageLineHeight(LineSpacing.IllustrationSample)
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(font.pixelSize * lineFactor)
    Accessible.ignored: true
}
