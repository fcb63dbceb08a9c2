import QtQuick
import Corvella.Host
import Corvella.L10n

// Every row of the dictation overlay and its card, with the app's Burmese labels when the language is
// Burmese and the English defaults otherwise, for looking at them as pictures. The indicators stand at a
// fixed moment.
Rectangle {
    id: samples

    readonly property bool burmese: L10n.languageCode === "my"
    readonly property var labels: burmese ? burmeseLabels : ({})
    readonly property var burmeseLabels: ({
        dictListening: "နားထောင်နေသည် · ထည့်ရန် လွှတ်လိုက်ပါ",
        dictListeningHandsFree: "နားထောင်နေသည် · ထည့်ရန် ထပ်နှိပ်ပါ",
        dictListeningCopy: "နားထောင်နေသည် · ပြီးရန် ထပ်နှိပ်ပါ",
        dictWriting: "စာသားပြောင်းနေသည်…",
        dictTranslating: "ဘာသာပြန်နေသည်…",
        dictSlow: "အချိန်ယူနေသည် · ရပ်ရန် Esc",
        dictInserted: "ထည့်ပြီးပါပြီ",
        dictPasteAgain: "ထပ်ကူးထည့်ရန်",
        dictCopied: "ကူးယူပြီးပါပြီ",
        dictPressCmdV: "ကူးထည့်ရန် Ctrl+V ကို နှိပ်ပါ",
        dictCancelled: "ပယ်ဖျက်ပြီးပါပြီ",
        dictCopiedTitle: "ကူးယူပြီးပါပြီ — ကူးထည့်ရန် အသင့်",
        dictOpenSettings: "ဆက်တင် ဖွင့်မယ်",
        dictCopy: "ကူးမယ်"
    })
    function say(english, burmese) { return samples.burmese ? burmese : english }

    readonly property var rows: [
        { phase: { kind: "listening" }, tag: "EN → MY", elapsed: "00:07" },
        { phase: { kind: "listening" }, hint: say("Nothing heard yet — speak now", "ဘာမှ မကြားရသေးပါ — ယခု ပြောပါ"), elapsed: "00:02" },
        { phase: { kind: "listening" }, handsFree: true, elapsed: "00:12" },
        { phase: { kind: "writing" }, writingMs: 3000, tag: "EN → MY" },
        { phase: { kind: "writing" }, writingMs: 3000 },
        { phase: { kind: "writing" }, writingMs: 12000 },
        { phase: { kind: "inserted" } },
        { phase: { kind: "copied" } },
        { phase: { kind: "cancelled" } },
        { phase: { kind: "unheard", icon: "mic.slash",
                   message: say("No sound from the microphone — Microphone", "မိုက်ခရိုဖုန်းမှ အသံမရှိပါ — Microphone") } },
        { phase: { kind: "unheard", icon: "hand.raised",
                   message: say("Press Ctrl+Alt+Space, speak, then press it again", "Ctrl+Alt+Space ကို နှိပ်၊ ပြော၊ ပြီးလျှင် ထပ်နှိပ်ပါ") } },
        { phase: { kind: "refused", message: say("Could not write that down", "စာအဖြစ် မရေးနိုင်ပါ"), flag: true } }
    ]

    width: 760
    height: column.implicitHeight + 40
    color: "slategray"

    Column {
        id: column
        x: 20
        y: 20
        spacing: 4

        Repeater {
            model: samples.rows

            DictationOverlayView {
                id: sample
                required property var modelData
                width: 720
                height: 64
                shown: false
                labels: samples.labels
                phase: modelData.phase
                outputTag: modelData.tag || ""
                listeningHint: modelData.hint || ""
                handsFreeSetting: !!modelData.handsFree
                elapsed: modelData.elapsed || ""
                writingMs: modelData.writingMs === undefined ? -1 : modelData.writingMs
                Component.onCompleted: {
                    sample.motion.seconds = 0.55
                    for (const value of [0.1, 0.35, 0.8, 0.5, 0.95, 0.6, 0.3, 0.7, 0.45])
                        sample.level = value
                }
            }
        }
        DictationOverlayView {
            width: 420
            height: 190
            shown: false
            labels: samples.labels
            phase: ({ kind: "copyCard", flag: true,
                      message: samples.say("Meet at the station at nine, and bring the printed tickets for everyone in the group. "
                                           + "If the train is late we take the bus from the square instead, so keep some change "
                                           + "for the fare and tell the others before you leave home in the morning.",
                                           "ကိုးနာရီမှာ ဘူတာမှာ တွေ့ကြမယ်၊ အဖွဲ့ထဲက လူတိုင်းအတွက် လက်မှတ်တွေ ယူလာခဲ့ပါ။ "
                                           + "ရထားနောက်ကျရင် ရင်ပြင်ကနေ ဘတ်စ်ကားစီးမယ်၊ ကားခအတွက် အကြွေ ယူလာပြီး "
                                           + "မနက် အိမ်က မထွက်ခင် တခြားသူတွေကို ပြောပြပါ။"),
                      why: samples.say("Another app is blocking typing here · click in the box, then Ctrl+V",
                                       "အခြား app တစ်ခုက ဤနေရာတွင် စာရိုက်ခြင်းကို တားထားသည် · အကွက်ထဲ နှိပ်ပြီး Ctrl+V") })
        }
    }
}
