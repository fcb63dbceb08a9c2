import QtQuick
import Corvella.Host
import Corvella.L10n
import Corvella.Theme

// Every row of the recording bar with sample values, for rendering: the host's English defaults, or the
// Burmese labels the app sends, in the scheme of the app's theme.
Column {
    id: samples

    readonly property bool burmese: L10n.languageCode === "my"
    readonly property var labels: burmese ? {
        "meetingText": "သင် + အစည်းအဝေး",
        "micOnlyText": "မိုက်သာ",
        "allowText": "အစည်းအဝေးအသံကို ခွင့်ပြုရန်",
        "finishText": "ပြီးပြီ",
        "hideTip": "ဖျောက်ရန် (Ctrl+Shift+R)",
        "readyText": "မှတ်စု ဖန်တီးပြီးပါပြီ!",
        "openText": "ဖွင့်မယ်",
        "savingText": "သိမ်းနေသည်…",
        "transcribingText": "စာသားပြောင်းနေသည်…"
    } : {
        "meetingText": "Recording you and the meeting",
        "micOnlyText": "Microphone only for now",
        "allowText": "Allow meeting audio",
        "finishText": "Finish",
        "hideTip": "Hide (Ctrl+Shift+R)",
        "readyText": "Note created!",
        "openText": "Open",
        "savingText": "Saving…",
        "transcribingText": "Transcribing…"
    }

    padding: 16
    spacing: 8

    component Sample: RecordingPillView {
        id: sample
        property alias values: values
        pill: SamplePill {
            id: values
            dark: AppTheme.dark
            meetingText: samples.labels.meetingText
            allowText: samples.labels.allowText
            finishText: samples.labels.finishText
            hideTip: samples.labels.hideTip
            readyText: samples.labels.readyText
            openText: samples.labels.openText
            workingText: samples.labels.savingText
        }
        width: implicitWidth
        height: implicitHeight
    }

    Sample { values.clock: "00:59" }
    Sample {
        values.clock: "1:02:05"
        values.paused: true
        values.meetingAudioOn: false
        values.meetingText: samples.labels.micOnlyText
    }
    Sample { values.rowState: "working" }
    Sample {
        values.rowState: "working"
        values.workingText: samples.labels.transcribingText
    }
    Sample { values.rowState: "ready" }
    Sample {
        values.rowState: "ready"
        values.canOpen: false
    }
}
