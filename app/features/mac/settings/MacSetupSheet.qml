import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Mac
import Corvella.MacSettings

// The first-run set-up sheet: what the host program needs, each with whether it is in place and the action
// that asks for it, and Continue, which leaves whenever the person wants.
Item {
    id: sheet
    objectName: "MacSetupSheet"

    readonly property alias sheetState: setup

    implicitWidth: 480
    implicitHeight: content.implicitHeight + 48

    MacSetupSheetState { id: setup }

    ColumnLayout {
        id: content
        x: 24
        y: 24
        width: sheet.width - 48
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: L10n.text("Set up Corvella on your %1", "သင့် %1 ပေါ်တွင် Corvella ကို ပြင်ဆင်ပါ").arg(L10n.deviceWord)
            color: AppTheme.colors.textPrimary
            font: AppTheme.font(22, Font.ExtraBold)
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: L10n.text("Your %1 asks you to confirm each one. You can change them later in Settings.",
                            "သင့် %1 က တစ်ခုချင်းစီကို အတည်ပြုခိုင်းပါမည်။ နောက်မှ Settings တွင် ပြောင်းနိုင်ပါသည်။").arg(L10n.deviceWord)
            color: AppTheme.colors.textSupporting
            font: AppTheme.font(13)
            wrapMode: Text.Wrap
        }

        MacSettingsCard {
            objectName: "setupRows"
            Layout.fillWidth: true
            MacPermissionRow {
                objectName: "setupMicRow"
                width: parent.width
                border.width: 0
                iconText: "\u{1F399}"
                title: L10n.text("Microphone", "မိုက်ခရိုဖုန်း")
                detail: L10n.text("To record your voice in notes, meetings and dictation.",
                                  "မှတ်စု၊ အစည်းအဝေးနှင့် အသံဖြင့်စာရိုက်ခြင်းတွင် သင့်အသံကို အသံဖမ်းရန်။")
                allowed: setup.mic === "granted"
                busy: setup.busy === "mic"
                actionLabel: setup.mic === "denied" ? L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "host settings pane")
                                                    : L10n.text("Allow", "ခွင့်ပြုမည်")
                onAction: () => setup.allowMic()
            }
            MacPermissionRow {
                objectName: "setupMeetingAudioRow"
                width: parent.width
                border.width: 0
                iconText: "\u{1F50A}"
                title: L10n.text("Meeting audio", "အစည်းအဝေး အသံ")
                detail: L10n.text("To record what the other people say in a call. Audio only — your screen is never captured.",
                                  "call ထဲတွင် အခြားသူများ ပြောသည်ကို အသံဖမ်းရန်။ အသံသာ ဖြစ်ပြီး သင့် screen ကို ဘယ်တော့မှ မဖမ်းပါ။")
                allowed: setup.meetingAudio
                busy: setup.busy === "meeting"
                actionLabel: L10n.text("Allow", "ခွင့်ပြုမည်")
                onAction: () => setup.allowMeetingAudio()
            }
            MacPermissionRow {
                objectName: "setupDictationRow"
                visible: setup.dictationOffered
                width: parent.width
                border.width: 0
                iconText: "\u2328"
                title: L10n.text("Dictate", "အသံဖြင့်ရိုက်မည်", "dictation settings pane")
                detail: L10n.text("To notice your dictation key and type the text where your cursor is. Only needed if you dictate.",
                                  "သင့်အသံဖြင့်ရိုက်ခလုတ်ကို သိရှိပြီး cursor ရှိရာနေရာတွင် စာရိုက်ထည့်ရန်။ အသံဖြင့်ရိုက်မှသာ လိုအပ်ပါသည်။")
                allowed: setup.dictation
                busy: setup.busy === "dictation"
                actionLabel: L10n.text("Turn on", "ဖွင့်မယ်", "set-up sheet")
                onAction: () => setup.turnOnDictation()
            }
            MacPermissionRow {
                objectName: "setupLoginRow"
                width: parent.width
                border.width: 0
                iconText: "\u23FB"
                title: L10n.text("Open at login", "ဝင်ရောက်ချိန်တွင် ဖွင့်ရန်", "host labels")
                detail: L10n.text("Corvella waits in the menu bar, ready when a meeting starts.",
                                  "Corvella သည် menu bar တွင် စောင့်နေပြီး အစည်းအဝေး စသည့်အခါ အသင့်ဖြစ်နေပါမည်။")
                trailing: Component {
                    Switch {
                        objectName: "setupLoginSwitch"
                        Accessible.name: L10n.text("Open at login", "ဝင်ရောက်ချိန်တွင် ဖွင့်ရန်", "host labels")
                        enabled: setup.busy === ""
                        checked: setup.openAtLogin
                        onToggled: {
                            const wanted = checked
                            // Back to the host's value until its next answer.
                            checked = Qt.binding(() => setup.openAtLogin)
                            setup.setOpenAtLogin(wanted)
                        }
                    }
                }
            }
        }

        PopupButton {
            objectName: "setupContinue"
            Layout.alignment: Qt.AlignRight
            text: L10n.text("Continue", "ရှေ့ဆက်မယ်", "set-up sheet")
            onClicked: ModalSheets.close(sheet, true)
        }
    }
}
