import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Search

// A text with the query's hits in bold on teal, at most two lines. The markup is made in C++ from plain text,
// so a note's own text is never read as markup.
Text {
    id: highlighted

    property string source: ""
    property string query: ""
    // The caption style; otherwise the style the owner sets.
    property bool caption: false

    text: SearchLook.highlighted(source, query, AppTheme.dark)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    color: caption ? AppTheme.colors.textSecondary : AppTheme.colors.onSurface
    font.pixelSize: caption ? 13 : 15
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(font.pixelSize * L10n.lineHeight(caption ? LineSpacing.ResultCaption : LineSpacing.ResultTitle, source))
    Accessible.name: source
}
