import QtQuick
import Corvella.Theme
import Corvella.L10n

// The caption style of search results: 13 pixels, secondary colour, taller lines for Burmese.
Text {
    property string caption: ""
    property bool strong: false

    text: caption
    font.pixelSize: 13
    font.weight: strong ? Font.DemiBold : Font.Normal
    color: AppTheme.colors.textSecondary
    wrapMode: Text.Wrap
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.ResultCaption, caption))
    textFormat: Text.PlainText
}
