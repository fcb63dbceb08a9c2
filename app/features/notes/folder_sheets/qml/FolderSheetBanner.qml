import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// An inline message of a folder sheet: kind "error" or "success". Announced by screen readers as soon as
// it shows.
Rectangle {
    id: banner
    property string kind: "error"
    property string text: ""

    implicitWidth: 360
    implicitHeight: message.implicitHeight + 20
    radius: 10
    color: FolderSheetLook.statusFill(kind, AppTheme.dark)

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    FolderGlyph {
        id: icon
        x: 12
        y: 10 + Math.max(0, (message.lineHeight - size) / 2)
        size: 16
        name: banner.kind === "success" ? "check-circle" : "error-outline"
        color: FolderSheetLook.status(banner.kind, AppTheme.dark)
    }
    Text {
        id: message
        objectName: "bannerText"
        x: icon.x + icon.width + 8
        y: 10
        width: parent.width - x - 12
        text: banner.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyMedium.font.family
        font.pixelSize: 13 * AppTheme.textScale
        font.weight: Font.Medium
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * FolderSheetLook.messageLineHeight(text))
        color: FolderSheetLook.status(banner.kind, AppTheme.dark)
    }
}
