import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Import

// The six capture pieces as a capture screen stacks them, including a busy button, a locked tile and a
// callout with and without its action.
Rectangle {
    color: AppTheme.colors.pageBackground

    Column {
        x: 20
        y: 20
        width: Math.min(520, parent.width - 40)
        spacing: 14

        CaptureHero { icon: "\u25B6" }
        CapturePrimaryButton {
            label: L10n.text("Import", "ထည့်သွင်းမယ်")
            glyph: "\u2191"
            tapAction: () => {}
        }
        CapturePrimaryButton {
            label: L10n.text("Import", "ထည့်သွင်းမယ်")
            busyLabel: L10n.text("Importing…", "ထည့်သွင်းနေပါတယ်…")
            busy: true
            tapAction: () => {}
        }
        CaptureWaitRow {
            message: L10n.text("This can take up to a minute.", "တစ်မိနစ်လောက်အထိ ကြာနိုင်ပါတယ်။")
            buttonLabel: L10n.text("Cancel", "မလုပ်တော့ပါ")
            buttonAction: () => {}
        }
        CaptureStoppedWaitingRow {
            message: L10n.text("The import you stopped waiting for didn't finish. Please try again.",
                               "စောင့်တာ ရပ်ထားတဲ့ import မပြီးဆုံးခဲ့ပါ။ ထပ်စမ်းကြည့်ပါ။")
        }
        CaptureErrorCallout {
            title: L10n.text("Failed to select file", "ဖိုင် ရွေးလို့ မရပါ")
        }
        CaptureErrorCallout {
            title: L10n.text("This video has no sound, so there’s nothing to transcribe.",
                             "ဒီဗီဒီယိုမှာ အသံမပါလို့ စာသားပြောင်းစရာ မရှိပါ။")
            body: L10n.text("On iPhone: in Shortcuts, use “Encode Media” with “Audio Only” turned on.",
                            "iPhone မှာ: Shortcuts ထဲက “Encode Media” ကို “Audio Only” ဖွင့်ပြီး သုံးပါ။")
            actionLabel: L10n.text("Choose another file", "တခြားဖိုင် ရွေးပါ")
            action: () => {}
        }
        CaptureOptionTile {
            glyph: "T"
            label: L10n.text("Text", "စာသား")
            tapAction: () => {}
        }
        CaptureOptionTile {
            glyph: "\u25C9"
            label: L10n.text("Camera", "ကင်မရာ")
            available: false
        }
    }
}
