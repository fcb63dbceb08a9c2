import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Mac
import Corvella.Dictation
import Corvella.MacSettings

// The Dictation pane at "/settings/mac-dictation". A host that may only copy the dictated text (and, until
// the host's first answer, every host) gets the shortcut form; one that types into other apps gets the held
// key, hands-free and the two permissions typing needs.
MacSettingsPane {
    id: screen
    objectName: "MacDictationScreen"

    readonly property alias model: dictation
    readonly property bool copyOnly: dictation.copyOnly
    readonly property bool loaded: dictation.loaded

    title: L10n.text("Dictation", "အသံဖြင့်စာရိုက်", "dictation page")
    backAction: () => dictation.back()

    MacDictationScreenModel { id: dictation }

    MacSettingsCard {
        width: parent.width
        MacSettingsSwitch {
            objectName: "dictationOnSwitch"
            title: screen.copyOnly ? L10n.text("Dictate", "အသံဖြင့်ရိုက်မည်", "dictation settings pane")
                                   : L10n.text("Dictate into any app", "မည်သည့် app ထဲသို့မဆို အသံဖြင့်ရိုက်မည်")
            subtitle: screen.copyOnly
                      ? L10n.text("Speak Burmese or English\u003B the text is copied, ready to paste.",
                                  "မြန်မာ သို့မဟုတ် အင်္ဂလိပ် ပြောပါ၊ စာကို ကူးယူထားပြီး ကူးထည့်ရန် အသင့်ဖြစ်ပါမည်။")
                      : L10n.text("Speak Burmese or English\u003B the text is typed where your cursor is.",
                                  "မြန်မာ သို့မဟုတ် အင်္ဂလိပ် ပြောပါ၊ စာကို သင့် cursor ရှိရာနေရာတွင် ရိုက်ထည့်ပါမည်။")
            value: dictation.dictationOn
            toggleAction: screen.loaded && !dictation.switching ? (on => dictation.setOn(on)) : null
        }
    }

    MacSettingsCard {
        objectName: "dictationStartCard"
        width: parent.width
        MacShortcutRow {
            objectName: "shortcutRow"
            visible: screen.copyOnly
            // The default combination is named as this keyboard names it; the host's others as it sends them.
            symbol: dictation.shortcut === "⌃⌥Space" ? MacSettingsTexts.defaultShortcut() : dictation.shortcut
            recording: dictation.recording
            error: dictation.shortcutError
            defaultName: MacSettingsTexts.defaultShortcut()
            changeAction: screen.loaded ? (() => dictation.recordShortcut()) : null
            cancelAction: () => dictation.cancelShortcut()
            useDefaultAction: dictation.showUseDefault ? (() => dictation.useDefaultShortcut()) : null
        }
        MacSettingsInfoRow {
            visible: screen.copyOnly
            title: L10n.text("When it’s written", "ရေးပြီးသောအခါ")
            trailing: MacSettingsTexts.copyTrailing(L10n.languageCode)
        }
        MacSettingsInfoRow {
            objectName: "copyNote"
            visible: screen.copyOnly
            iconText: "\u24D8"
            title: MacSettingsTexts.copyNote(L10n.languageCode)
            plain: true
        }
        MacSettingsChoice {
            objectName: "keyChoice"
            visible: !screen.copyOnly
            label: L10n.text("Key", "ခလုတ်")
            value: dictation.dictationKey
            options: MacSettingsTexts.keyOptions(L10n.languageCode)
            pickAction: screen.loaded ? (key => dictation.pickKey(key)) : null
        }
        MacSettingsSwitch {
            objectName: "handsFreeSwitch"
            visible: !screen.copyOnly
            title: L10n.text("Hands-free", "လက်မလိုဘဲ")
            subtitle: L10n.text("Press once to start, press again to insert.", "စတင်ရန် တစ်ကြိမ်နှိပ်ပါ၊ ထည့်ရန် ထပ်နှိပ်ပါ။")
            value: dictation.handsFree
            toggleAction: screen.loaded ? (on => dictation.setHandsFree(on)) : null
        }
        MacSettingsInfoRow {
            visible: !screen.copyOnly
            title: L10n.text("Paste the last one again", "နောက်ဆုံးတစ်ခုကို ထပ်ကူးထည့်မည်")
            subtitle: L10n.text("If the text landed in the wrong place.", "စာသည် မှားသောနေရာသို့ ရောက်သွားလျှင်။")
            trailing: MacSettingsTexts.pasteAgainKeys()
        }
    }

    DictationClashCard {
        id: clashCard
        width: parent.width
        visible: rows.length > 0
        rows: dictation.clashRows
        onAction: (row, action, key) => dictation.clashAction(row, action, key)
    }

    MacSettingsSection { title: L10n.text("Output", "ထုတ်ပေးမယ့် ပုံစံ") }
    MacSettingsCard {
        width: parent.width
        Item {
            width: parent.width
            implicitHeight: output.implicitHeight + 28
            height: implicitHeight
            DictationOutputControls {
                id: output
                x: 16
                y: 14
                width: parent.width - 32
                compact: false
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
            allowed: dictation.mic === "granted"
            busy: dictation.opening === "microphone"
            actionLabel: dictation.mic === "denied" ? L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane")
                                                    : L10n.text("Allow", "ခွင့်ပြုမည်")
            onAction: () => dictation.micAction()
        }
        MacPermissionRow {
            objectName: "inputMonitoringRow"
            visible: !screen.copyOnly
            width: parent.width
            border.width: 0
            iconText: "\u2328"
            title: "Input Monitoring"
            detail: L10n.text("Lets Corvella notice your dictation key.", "Corvella ကို သင့်အသံဖြင့်ရိုက်ခလုတ်ကို သိရှိစေသည်။")
            allowed: dictation.inputMonitoring
            busy: dictation.opening === "inputMonitoring"
            actionLabel: L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane")
            onAction: () => dictation.openPrivacy("inputMonitoring")
        }
        MacPermissionRow {
            objectName: "accessibilityRow"
            visible: !screen.copyOnly
            width: parent.width
            border.width: 0
            iconText: "\u{1F4CB}"
            title: "Accessibility"
            detail: L10n.text("Lets Corvella paste where your cursor is.", "Corvella ကို သင့် cursor ရှိရာနေရာတွင် ကူးထည့်ခွင့်ပေးသည်။")
            allowed: dictation.postEvents
            busy: dictation.opening === "accessibility"
            actionLabel: L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane")
            onAction: () => dictation.openPrivacy("accessibility")
        }
    }
}
