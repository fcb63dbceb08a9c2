import QtQuick
import "../../recorder_panel/previews"

// Import mode: the import card forced open above the "Import an audio file" bar.
DockPreviewPage {
    staged: ({ mode: "idle", importMode: true, expanded: true })
}
