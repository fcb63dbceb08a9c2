import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// One icon of the edit sheet's icon grid; the chosen one takes the chosen folder colour.
Rectangle {
    id: cell
    property string glyph: ""
    property string label: ""
    property color tint: "grey"
    property bool chosen: false
    signal tapped()

    implicitWidth: 56
    implicitHeight: 44
    radius: 12
    color: chosen ? FolderSheetLook.accentBg(tint, AppTheme.dark) : FolderSheetLook.cellFill(AppTheme.dark)
    border.width: chosen ? 2 : 1
    border.color: chosen ? FolderSheetLook.accentFg(tint, AppTheme.dark) : FolderSheetLook.cellBorder(AppTheme.dark)
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: chosen
    Accessible.onPressAction: cell.tapped()

    FolderGlyph {
        anchors.centerIn: parent
        size: 20
        name: cell.glyph
        color: cell.chosen ? FolderSheetLook.accentFg(cell.tint, AppTheme.dark) : FolderSheetLook.muted(AppTheme.dark)
    }
    TapHandler {
        onTapped: cell.tapped()
    }
}
