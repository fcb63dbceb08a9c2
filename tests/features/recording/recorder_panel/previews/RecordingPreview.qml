import QtQuick
import Corvella.L10n
import Corvella.RecorderPanel

// A take running for 4 minutes 9 seconds: the mini bar above the open card.
PanelPreviewPage {
    show: "mini+card"
    model: PanelPreviewModel {
        miniBar: ({ pulsingDot: true, text: L10n.text("Recording", "မှတ်တမ်းတင်နေသည်"), trailing: "", tone: PanelLook.Live,
                    miniWave: true, closeOrDiscard: false, glyph: "", lineHeight: 1.3 })
        header: ({ pulsingDot: true, text: L10n.text("Recording", "မှတ်တမ်းတင်နေသည်"), tone: PanelLook.Neutral,
                   closeOrDiscard: true, glyph: "" })
        body: ({ clock: "04:09", paused: false, messageGlyph: PanelLook.glyph("shield"),
                 messageIconTone: PanelLook.Success, messageTone: PanelLook.Neutral,
                 messageText: L10n.text("Saved on this " + L10n.deviceWord + " as you go", "မှတ်တမ်းတင်နေစဉ် ဤ " + L10n.deviceWord + " ပေါ်တွင် သိမ်းနေပါသည်"),
                 waveLevel: 0.6, waveActive: true, waveDimmed: false, waveQuiet: false, pauseEnabled: true })
    }
}
