import QtQuick
import "../../recorder_panel/previews"

// The inline question after Discard.
DockPreviewPage {
    staged: ({ mode: "recording", status: "recording", elapsed: 249, amplitude: -18 })
    askDiscard: true
}
