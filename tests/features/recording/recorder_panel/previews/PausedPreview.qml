import QtQuick
import Corvella.L10n
import Corvella.RecorderPanel

// A take paused by itself after a silence: the mini bar above the open card.
PanelPreviewPage {
    show: "mini+card"
    model: PanelPreviewModel {
        miniBar: ({ pulsingDot: false, glyph: PanelLook.glyph("pause"), text: L10n.text("Auto-paused · silence", "အလိုအလျောက် ခဏရပ် · အသံမရှိ"),
                    trailing: "1:02:03", tone: PanelLook.Warning, miniWave: false, closeOrDiscard: false, lineHeight: 1.3 })
        header: ({ pulsingDot: false, glyph: PanelLook.glyph("pause"), text: L10n.text("Auto-paused · silence", "အလိုအလျောက် ခဏရပ် · အသံမရှိ"),
                   tone: PanelLook.Warning, closeOrDiscard: true })
        body: ({ clock: "1:02:03", paused: true, messageGlyph: PanelLook.glyph("shield"),
                 messageIconTone: PanelLook.Success, messageTone: PanelLook.Neutral,
                 messageText: L10n.text("Saved on this " + L10n.deviceWord + " as you go", "မှတ်တမ်းတင်နေစဉ် ဤ " + L10n.deviceWord + " ပေါ်တွင် သိမ်းနေပါသည်"),
                 waveLevel: 0, waveActive: true, waveDimmed: true, waveQuiet: false, pauseEnabled: true })
    }
}
