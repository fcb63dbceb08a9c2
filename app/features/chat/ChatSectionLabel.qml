import QtQuick
import Corvella.Theme

// A one-line section caption of the chat screens, in the caption colour.
Text {
    property string caption

    text: caption
    textFormat: Text.PlainText
    color: AppTheme.colors.textSupporting
    font.pixelSize: Math.round(12 * AppTheme.textScale)
    font.weight: Font.DemiBold
    font.letterSpacing: 0.4
    maximumLineCount: 1
    elide: Text.ElideRight
}
