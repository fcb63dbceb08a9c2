import QtQuick
import Corvella.RecorderPanel

// The bar shown while a finished take is saved.
PanelPreviewPage {
    show: "saving"
    model: PanelPreviewModel {
        modeName: "idle"
        content: ""
    }
}
