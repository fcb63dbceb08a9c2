import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.FolderSheets

// Marks the row whose operation is running.
Spinner {
    implicitWidth: 18
    implicitHeight: 18
    strokeWidth: 2
    color: FolderSheetLook.accent(AppTheme.dark)
}
