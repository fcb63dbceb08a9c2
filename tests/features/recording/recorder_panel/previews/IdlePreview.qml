import QtQuick
import Corvella.RecorderPanel

// An idle panel takes no room: the page shows through.
PanelPreviewPage {
    show: ""
    model: PanelPreviewModel {
        modeName: "idle"
        content: ""
    }
}
