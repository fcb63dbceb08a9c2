import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// A row's icon in a rounded square: tinted by the row's own colour for the fixed rows, by the folder
// colour's accent pair for a folder.
Rectangle {
    id: tile
    property string glyph: ""
    property color tint: "grey"
    property bool plainTint: false

    implicitWidth: 36
    implicitHeight: 36
    radius: 10
    color: FolderSheetLook.tileFill(tint, plainTint, AppTheme.dark)

    FolderGlyph {
        anchors.centerIn: parent
        name: tile.glyph
        size: 18
        color: FolderSheetLook.tileInk(tile.tint, tile.plainTint, AppTheme.dark)
    }
}
