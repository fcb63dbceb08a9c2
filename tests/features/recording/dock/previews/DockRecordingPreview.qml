import QtQuick
import "../../recorder_panel/previews"

// A take running for 4 minutes 9 seconds, details closed.
DockPreviewPage {
    staged: ({ mode: "recording", status: "recording", elapsed: 249, amplitude: -18 })
}
