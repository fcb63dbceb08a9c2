import QtQuick
import Corvella.Theme
import Corvella.FolderSheets

// One row of the folder filter sheet, from a row map of its content.
FolderListRow {
    id: row
    property var entry: ({})

    objectName: "filterRow_" + (entry.kind === "folder" ? entry.filterKey : entry.kind)
    glyph: entry.glyph || ""
    plainTint: entry.plainTint === true
    tint: entry.tone === "accent" ? FolderSheetLook.accent(AppTheme.dark)
        : entry.tone === "muted" ? FolderSheetLook.muted(AppTheme.dark)
        : (entry.folderColor || "grey")
    label: entry.label || ""
    selected: entry.selected === true
    trailing: Component {
        FolderCountMark {
            countText: row.entry.countText || ""
            selected: row.entry.selected === true
        }
    }
}
