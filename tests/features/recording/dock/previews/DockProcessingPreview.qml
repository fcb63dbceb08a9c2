import QtQuick
import Corvella.L10n
import "../../recorder_panel/previews"

// A run halfway through its parts, details open with the progress body.
DockPreviewPage {
    staged: ({ mode: "processing", step: "transcribing", totalChunks: 19, completedChunks: 10, expanded: true })
    panelModel: PanelPreviewModel {
        modeName: "processing"
        content: "processing"
        processing: ({ steps: [L10n.text("Upload", "တင်ရန်"), L10n.text("Transcript", "စာသား"), L10n.text("Refine", "ပြင်ဆင်ရန်")],
                       currentStep: 1, fraction: 0.5, trailing: "",
                       detail: L10n.text("Picking up every word…", "စကားလုံးတိုင်းကို ဖမ်းယူနေသည်…") })
    }
}
