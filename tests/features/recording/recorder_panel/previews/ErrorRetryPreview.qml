import QtQuick
import Corvella.L10n
import Corvella.RecorderPanel

// A save that failed with the recording held: the mini bar above the open card offering Dismiss and Retry.
PanelPreviewPage {
    show: "mini+card"
    model: PanelPreviewModel {
        modeName: "error"
        content: "error"
        miniBar: ({ glyph: PanelLook.glyph("error"), text: L10n.text("Needs attention", "ဂရုပြုရန် လိုအပ်သည်"),
                    trailing: L10n.text("Tap to see", "ကြည့်ရန် နှိပ်ပါ"), tone: PanelLook.Alert, miniWave: false,
                    closeOrDiscard: true, lineHeight: 1.3 })
        header: ({ glyph: PanelLook.glyph("error"), text: L10n.text("Needs attention", "ဂရုပြုရန် လိုအပ်သည်"),
                   tone: PanelLook.Alert, closeOrDiscard: false })
        error: ({ title: L10n.text("Not saved yet", "မသိမ်းရသေးပါ"),
                  message: L10n.text("Couldn't save your recording. Please try again.", "သင့်မှတ်တမ်းကို မသိမ်းနိုင်ပါ။ ထပ်ကြိုးစားပါ။"),
                  amber: false, lineHeight: 1.35,
                  buttons: [{ action: 0, label: L10n.text("Dismiss", "ပိတ်မည်"), glyph: "", style: "secondary" },
                            { action: 6, label: L10n.text("Retry", "ထပ်ကြိုးစားမည်"), glyph: PanelLook.glyph("refresh"), style: "primary" }] })
    }
}
