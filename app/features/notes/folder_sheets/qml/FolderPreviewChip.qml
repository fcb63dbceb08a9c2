import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// The live preview of the folder being made: its icon and name in its colour, on a pill no wider than
// maxWidth.
Rectangle {
    id: chip
    property string glyph: "folder-folder"
    property color tint: "grey"
    property string name: ""
    property real maxWidth: 320

    readonly property real padding: 14

    implicitWidth: Math.min(maxWidth, padding + icon.width + 8 + label.implicitWidth + padding)
    implicitHeight: Math.max(36, label.implicitHeight + 12)
    radius: height / 2
    color: FolderSheetLook.accentBg(tint, AppTheme.dark)
    border.width: 1
    border.color: FolderSheetLook.chipBorder(tint, AppTheme.dark)

    FolderGlyph {
        id: icon
        x: chip.padding
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        name: chip.glyph
        color: FolderSheetLook.accentFg(chip.tint, AppTheme.dark)
    }
    Text {
        id: label
        objectName: "previewName"
        x: icon.x + icon.width + 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, chip.width - x - chip.padding)
        text: chip.name
        textFormat: Text.PlainText
        font.family: AppTheme.labelLarge.font.family
        font.pixelSize: AppTheme.labelLarge.font.pixelSize
        font.weight: Font.Bold
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * FolderSheetLook.chipLineHeight(text))
        color: FolderSheetLook.accentFg(chip.tint, AppTheme.dark)
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
