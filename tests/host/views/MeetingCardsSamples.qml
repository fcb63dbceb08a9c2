import QtQuick
import Corvella.Host
import Corvella.L10n
import Corvella.Theme

// Both call cards with sample texts, for looking at them as pictures: the English defaults, or the app's
// Burmese labels when the language is Burmese; in the scheme of the app's theme.
Rectangle {
    id: sample

    readonly property bool burmese: L10n.languageCode === "my"
    readonly property bool dark: AppTheme.dark

    width: 400
    height: 380
    color: AppTheme.colors.surface

    Column {
        x: 20
        y: 20
        spacing: 20

        MeetingPromptView {
            dark: sample.dark
            app: "Zoom"
            title: sample.burmese ? "Zoom တွင် အစည်းအဝေး စပါပြီ" : "Meeting started in Zoom"
            body: sample.burmese ? "Corvella ဖြင့် အသံသွင်းမလား။ bot ဝင်လာတာကို ဘယ်သူမှ မမြင်ရပါ။"
                                 : "Record it with Corvella? Nobody else sees a bot join."
            recordText: sample.burmese ? "အသံသွင်းရန်" : "Record"
            notNowText: sample.burmese ? "နောက်မှ" : "Not now"
            dontAskText: sample.burmese ? "Zoom အတွက် မမေးပါနှင့်" : "Don't ask for Zoom"
        }

        MeetingEndedView {
            dark: sample.dark
            app: "Zoom"
            title: sample.burmese ? "Zoom တွင် အစည်းအဝေး ပြီးပါပြီ" : "Meeting ended in Zoom"
            body: sample.burmese ? "12 စက္ကန့်အတွင်း အသံသွင်းခြင်းကို ရပ်ပါမည်" : "Stopping the recording in 12 s"
            stopText: sample.burmese ? "ယခု ရပ်ရန်" : "Stop now"
            keepText: sample.burmese ? "ဆက်မှတ်တမ်းတင်မည်" : "Keep recording"
        }
    }
}
