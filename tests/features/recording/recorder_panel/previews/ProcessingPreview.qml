import QtQuick
import Corvella.L10n
import Corvella.RecorderPanel

// A run transcribing its parts, the open card with the step rail.
PanelPreviewPage {
    show: "card"
    model: PanelPreviewModel {
        modeName: "processing"
        content: "processing"
        header: ({ glyph: PanelLook.glyph("sparkle"), text: L10n.text("Preparing your note…", "မှတ်စုကို ပြင်ဆင်နေသည်…"),
                   tone: PanelLook.Busy, closeOrDiscard: false })
        processing: ({ steps: [L10n.text("Upload", "တင်ရန်"), L10n.text("Transcript", "စာသား"), L10n.text("Refine", "ပြင်ဆင်ရန်")],
                       currentStep: 1, fraction: 0.45, trailing: "",
                       detail: L10n.text("Picking up every word…", "စကားလုံးတိုင်းကို ဖမ်းယူနေသည်…") })
    }
}
