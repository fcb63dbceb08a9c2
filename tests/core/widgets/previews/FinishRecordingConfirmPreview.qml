import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The recorder's Finish question for the screen renderer: a long Burmese message and two long buttons.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    Timer {
        interval: 10
        running: true
        onTriggered: ConfirmDialog.show(preview, {
            title: L10n.text("Finish Recording?", "မှတ်တမ်းတင်ခြင်း ပြီးဆုံးမလား?"),
            message: L10n.text("Your recording will be saved. You can transcribe it whenever you're ready.",
                               "သင့်မှတ်တမ်းကို သိမ်းပါမည်။ အဆင်သင့်ဖြစ်သည့်အခါ စာသားပြောင်းနိုင်ပါသည်။"),
            confirmLabel: L10n.text("Finish", "ပြီးပြီ", "recorder panel"),
            cancelLabel: L10n.text("Keep Recording", "ဆက်မှတ်တမ်းတင်မည်")
        })
    }
}
