import QtQuick
import Corvella.L10n
import Corvella.RecorderPanel
import "../../recorder_panel/previews"

// A take running with the details open: the compact recorder above the bar (below 820 wide; the one-row form
// has no details).
DockPreviewPage {
    staged: ({ mode: "recording", status: "recording", elapsed: 249, amplitude: -18, expanded: true })
    panelModel: PanelPreviewModel {
        body: ({ clock: "04:09", paused: false, messageGlyph: PanelLook.glyph("shield"),
                 messageIconTone: PanelLook.Success, messageTone: PanelLook.Neutral,
                 messageText: L10n.text("Saved on this " + L10n.deviceWord + " as you go", "မှတ်တမ်းတင်နေစဉ် ဤ " + L10n.deviceWord + " ပေါ်တွင် သိမ်းနေပါသည်"),
                 waveLevel: 0.6, waveActive: true, waveDimmed: false, waveQuiet: false, pauseEnabled: true })
    }
}
