import QtQuick
import Corvella.L10n
import Corvella.Mac
import Corvella.MacSettings

// The Recording pane at "/settings/mac-recording": meeting prompts, the floating bar, the two permissions a
// recording needs, and the call apps the prompts watch (once the host has named them).
MacSettingsPane {
    id: screen
    objectName: "MacRecordingScreen"

    readonly property alias model: recording
    readonly property bool loaded: recording.loaded

    title: L10n.text("Recording", "အသံဖမ်းခြင်း", "host settings pane")
    backAction: () => recording.back()

    MacRecordingScreenModel { id: recording }

    MacSettingsCard {
        width: parent.width
        MacSettingsSwitch {
            objectName: "meetingPromptsSwitch"
            title: L10n.text("Ask when a meeting starts", "အစည်းအဝေး စသည့်အခါ မေးရန်", "host labels")
            subtitle: L10n.text("When a call app starts using the microphone, offer to record it.",
                                "call app တစ်ခုက မိုက်ခရိုဖုန်းကို စသုံးသည့်အခါ အသံဖမ်းရန် ကမ်းလှမ်းပါမည်။")
            value: recording.meetingPrompts
            toggleAction: screen.loaded ? (on => recording.setMeetingPrompts(on)) : null
        }
        MacSettingsSwitch {
            objectName: "meetingAutoStopSwitch"
            title: L10n.text("Stop when the meeting ends", "အစည်းအဝေးပြီးလျှင် ရပ်ရန်", "host labels")
            subtitle: L10n.text("When the call app lets go of the microphone, count down 15 seconds, then stop the recording. You can keep recording instead.",
                                "call app က မိုက်ခရိုဖုန်းကို လွှတ်လိုက်သည့်အခါ ၁၅ စက္ကန့် ရေတွက်ပြီး အသံဖမ်းခြင်းကို ရပ်ပါမည်။ ဆက်ဖမ်းလည်း ရပါသည်။")
            value: recording.meetingAutoStop
            toggleAction: screen.loaded ? (on => recording.setMeetingAutoStop(on)) : null
        }
    }

    MacSettingsSection { title: L10n.text("Floating bar while recording", "အသံဖမ်းနေစဉ် floating bar") }
    MacSettingsCard {
        objectName: "floatingBarCard"
        width: parent.width
        Repeater {
            model: [
                { mode: "back", title: L10n.text("When Corvella is in the back", "Corvella နောက်ကွယ်တွင် ရှိနေသည့်အခါ") },
                { mode: "always", title: L10n.text("Always, even with the window open", "အမြဲ၊ window ဖွင့်ထားလျှင်ပင်") },
                { mode: "never", title: L10n.text("Never: menu bar only", "ဘယ်တော့မှ မပြရ - menu bar သာ") }
            ]
            delegate: MacSettingsRadioRow {
                required property var modelData
                objectName: "pill:" + modelData.mode
                title: modelData.title
                checked: recording.pillMode === modelData.mode
                chooseAction: screen.loaded ? (() => recording.choosePillMode(modelData.mode)) : null
            }
        }
    }

    MacSettingsSection { title: L10n.text("Permissions", "ခွင့်ပြုချက်များ") }
    MacSettingsCard {
        objectName: "permissionsCard"
        width: parent.width
        MacPermissionRow {
            objectName: "micRow"
            width: parent.width
            border.width: 0
            iconText: "\u{1F399}"
            title: L10n.text("Microphone", "မိုက်ခရိုဖုန်း")
            detail: L10n.text("To record your voice in notes, meetings and dictation.",
                              "မှတ်စု၊ အစည်းအဝေးနှင့် အသံဖြင့်စာရိုက်ခြင်းတွင် သင့်အသံကို အသံဖမ်းရန်။")
            allowed: recording.mic === "granted"
            busy: recording.busy === "mic"
            actionLabel: recording.mic === "denied" ? L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane")
                                                    : L10n.text("Allow", "ခွင့်ပြုမည်")
            onAction: () => recording.micAction()
        }
        MacPermissionRow {
            objectName: "meetingAudioRow"
            width: parent.width
            border.width: 0
            iconText: "\u{1F50A}"
            title: L10n.text("Meeting audio", "အစည်းအဝေး အသံ")
            detail: L10n.text("To record what the other people say in a call. Audio only — your screen is never captured.",
                              "call ထဲတွင် အခြားသူများ ပြောသည်ကို အသံဖမ်းရန်။ အသံသာ ဖြစ်ပြီး သင့် screen ကို ဘယ်တော့မှ မဖမ်းပါ။")
            allowed: recording.meetingAudio
            busy: recording.busy === "meeting"
            actionLabel: L10n.text("Allow", "ခွင့်ပြုမည်")
            onAction: () => recording.meetingAudioAction()
        }
    }

    MacSettingsSection {
        objectName: "callAppsSection"
        visible: recording.callApps.length > 0
        title: L10n.text("Ask for these apps", "ဤ app များအတွက် မေးရန်")
    }
    MacSettingsCard {
        objectName: "callAppsCard"
        visible: recording.callApps.length > 0
        width: parent.width
        MacCallAppRows {
            objectName: "callAppRows"
            apps: recording.callApps
            askAction: recording.meetingPrompts ? ((app, ask) => recording.setAskForApp(app, ask)) : null
        }
    }
}
