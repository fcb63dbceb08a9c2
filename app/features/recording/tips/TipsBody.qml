import QtQuick
import Corvella.Theme
import Corvella.L10n

// A text of the tips sheet in the reading body style.
Text {
    width: parent ? parent.width : implicitWidth
    color: AppTheme.colors.textPrimary
    font.family: AppTheme.fontFamilies[0]
    font.pixelSize: 15
    wrapMode: Text.Wrap
    lineHeightMode: Text.ProportionalHeight
    lineHeight: L10n.readingBodyLineHeight(text)
}
