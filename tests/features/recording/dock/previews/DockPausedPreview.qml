import QtQuick
import "../../recorder_panel/previews"

// A paused take: the pause mark, the neutral clock, Resume and an outlined Finish.
DockPreviewPage {
    staged: ({ mode: "recording", status: "paused", elapsed: 3723 })
}
