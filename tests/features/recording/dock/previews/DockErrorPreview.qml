import QtQuick
import Corvella.L10n
import Corvella.RecorderPanel
import "../../recorder_panel/previews"

// A save that failed and holds the take: the details are forced open with the error body.
DockPreviewPage {
    staged: ({ mode: "error" })
    panelModel: PanelPreviewModel {
        modeName: "error"
        content: "error"
        error: ({ title: L10n.text("Not saved yet", "မသိမ်းရသေးပါ"),
                  message: L10n.text("The server is not answering.", "ဆာဗာက မတုံ့ပြန်ပါ။"),
                  amber: false, lineHeight: 1.35,
                  buttons: [{ action: 0, label: L10n.text("Dismiss", "ပိတ်မည်"), glyph: "", style: "secondary" },
                            { action: 6, label: L10n.text("Retry", "ထပ်ကြိုးစားမည်"), glyph: PanelLook.glyph("refresh"), style: "primary" }] })
    }
}
