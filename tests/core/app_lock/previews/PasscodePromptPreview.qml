import QtQuick
import Corvella.AppLock
import Corvella.L10n

// The passcode prompt over the lock view after a wrong entry, for the screen renderer.
Item {
    width: parent ? parent.width : 1000
    height: parent ? parent.height : 700

    AppLockView {
        anchors.fill: parent
        prompting: true
    }

    PasscodePromptCard {
        anchors.fill: parent
        prompt: QtObject {
            readonly property bool open: true
            readonly property bool choosing: false
            readonly property bool checking: false
            readonly property bool canSubmit: true
            readonly property bool noteIsError: true
            readonly property string title: L10n.text("Enter your passcode", "Passcode ကို ရိုက်ထည့်ပါ")
            readonly property string reason: L10n.text("Unlock Corvella", "Corvella ကို ဖွင့်ရန် အတည်ပြုပါ")
            readonly property string note: L10n.text("Wrong passcode. Try again.", "Passcode မှားနေပါတယ်။ ထပ်ကြိုးစားပါ။")
            readonly property string submitLabel: L10n.text("Unlock", "သော့ဖွင့်မယ်")
            function submit(entry) { }
            function cancel() { }
        }
    }
}
