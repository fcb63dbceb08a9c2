import QtQuick
import QtQuick.Layouts
import Corvella.L10n
import Corvella.Theme
import Corvella.NotePlayerBar

// The full bar's context row in each of its states: before (mode choice, only on this Mac), after a failure
// (saved to the cloud), while backing up, while transcribing, and for a failed note (removed from the cloud).
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    readonly property string device: L10n.deviceWord

    PlaybackProps {
        id: playback
        positionMs: 65000
        durationMs: 300000
        reducedMotion: true
    }

    // A row as the bar's model would give it, in the app's language.
    component SampleRow: QtObject {
        property string rowKey: "pre"
        property string errorText: ""
        property bool summaryMode: false
        property string transcribeLabel: errorText !== ""
            ? L10n.text("Try transcribing again", "ထပ်ပြီး စာသားပြောင်းကြည့်မယ်")
            : summaryMode ? L10n.text("Transcribe & summarize", "စာသားပြောင်းပြီး အနှစ်ချုပ်မယ်")
                          : L10n.text("Transcribe this recording", "ဒီအသံသွင်းချက်ကို စာသားပြောင်းမယ်")
        property bool showsModeSelector: true
        property var modeOptions: [L10n.text("Simple", "ရိုးရိုး"), L10n.text("Summary", "အနှစ်ချုပ်")]
        property string modeHint: summaryMode
            ? L10n.text("Meetings & lectures — auto summary, key points & action items.",
                        "အစည်းအဝေးနဲ့ သင်တန်းတွေအတွက် — အနှစ်ချုပ်၊ အဓိကအချက်တွေနဲ့ လုပ်ဆောင်ရမယ့်အချက်တွေ အလိုအလျောက် ထုတ်ပေးပါတယ်။")
            : L10n.text("Everyday notes & voice memos — a clean transcript you can rewrite in any style.",
                        "နေ့စဉ်မှတ်စုနဲ့ အသံမှတ်စုတွေအတွက် — ကြိုက်တဲ့ Style နဲ့ ပြန်ရေးလို့ရတဲ့ သပ်ရပ်တဲ့ စာသား ရပါမယ်။")
        property bool showsSaveStrip: false
        property string saveLabel: L10n.text("Cleaning up audio", "အသံဖိုင်ကို ရှင်းလင်းနေပါတယ်") + "… 42%"
        property real saveProgress: 0.42
        property string audioLine: "onlyHere"
        property string audioLineText: {
            switch (audioLine) {
            case "saved": return L10n.text("Saved to cloud", "Cloud ပေါ် သိမ်းပြီး")
            case "backingUp": return L10n.text("Backing up…", "Cloud ပေါ် သိမ်းနေတယ်…")
            case "removed": return L10n.text("Removed from the cloud · still on this " + preview.device,
                                             "Cloud ပေါ်က ဖယ်ပြီး · ဒီ" + preview.device + "ထဲမှာ ရှိနေဆဲ")
            }
            return L10n.text("On this " + preview.device + " only", "ဒီ" + preview.device + "ထဲမှာပဲ ရှိပါတယ်")
        }
        property string compactAudioLine: audioLine === "saved" ? "" : audioLine
        property int stepIndex: 1
        property string statusLabel: L10n.text("Transcribing...", "စာသားပြောင်းနေပါတယ်…")
        property var railSteps: [L10n.text("Upload", "တင်ပို့"), L10n.text("Transcript", "စာသား"),
                                 summaryMode ? L10n.text("Summary", "အနှစ်ချုပ်") : L10n.text("Refine", "သပ်ရပ်အောင်ပြင်")]
        property real railFraction: 0.32
        property string railTrailing: L10n.text("~3 min remaining", "~3 မိနစ် ကျန်ပါသေးတယ်")
        property string elapsedLabel: "1:24"
        property bool showsNotifyHint: false
        property string notifyHintComponent: ""
        function chooseMode(index) { summaryMode = index === 1 }
        function backUp() {}
    }

    SampleRow { id: pre }
    SampleRow {
        id: preError
        rowKey: "pre-error"
        audioLine: "saved"
        showsModeSelector: false
        errorText: L10n.text("Couldn't transcribe this recording last time. Tap Try again whenever you're ready — your audio is still here.",
                             "ပြီးခဲ့တဲ့အကြိမ် ဒီအသံသွင်းချက်ကို စာသားမပြောင်းနိုင်ခဲ့ပါဘူး။ အဆင်သင့်ဖြစ်တဲ့အခါ ထပ်ကြိုးစားမယ် ကိုနှိပ်လိုက်ပါ — သင့်အသံသွင်းချက်က ဒီမှာ ရှိနေဆဲပါ။")
    }
    SampleRow { id: saving; showsSaveStrip: true; summaryMode: true }
    SampleRow { id: working; rowKey: "working"; summaryMode: true }
    SampleRow { id: playerOnly; rowKey: "player-only"; audioLine: "removed" }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: preview.width - 32
            spacing: 12
            Repeater {
                model: [pre, preError, saving, working, playerOnly]
                ExpandedBar {
                    required property var modelData
                    Layout.fillWidth: true
                    props: playback
                    busy: modelData.rowKey === "working"
                    trimAction: function() {}
                    contextRow: Component {
                        ContextRow {
                            row: modelData
                            reducedMotion: true
                        }
                    }
                }
            }
        }
    }
}
