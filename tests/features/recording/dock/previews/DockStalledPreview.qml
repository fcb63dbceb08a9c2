import QtQuick
import "../../recorder_panel/previews"

// A take whose microphone stopped delivering: the warning mark, no waveform, the message.
DockPreviewPage {
    staged: ({ mode: "recording", status: "recording", elapsed: 95, stalled: true })
}
