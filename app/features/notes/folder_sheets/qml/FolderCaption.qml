import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// The folder sheets' caption style: small label at 12, weight 500, grey. (Qt 6.4 cannot ask the font for
// figures of one width, so counts line up only as far as the font's own digits do.)
Text {
    font.family: AppTheme.labelSmall.font.family
    font.pixelSize: 12 * AppTheme.textScale
    font.weight: Font.Medium
    font.letterSpacing: 0
    color: FolderSheetLook.muted(AppTheme.dark)
    textFormat: Text.PlainText
    maximumLineCount: 1
    elide: Text.ElideRight
}
