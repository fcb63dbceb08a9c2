import QtQuick
import QtQuick.Controls
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// What the security key prompt says: "touch your key" with Cancel, or the key's PIN with Continue and Cancel
// and, after a wrong one, how many tries are left.
Column {
    id: card

    property bool askingPin: false
    property string pinProblem: ""
    signal cancelled()
    signal pinSubmitted(string pin)

    function focusPin() { pinField.forceActiveFocus() }
    function clearPin() { pinField.clear() }
    function submit() {
        if (pinField.text.length === 0)
            return
        const pin = pinField.text
        pinField.clear()
        card.pinSubmitted(pin)
    }

    spacing: 16

    PopupMessageHeader {
        width: parent.width
        iconSource: Qt.resolvedUrl("icons/security-key.svg")
        tintIcon: true
        title: card.askingPin
            ? L10n.text("Enter your security key's PIN", "security key ရဲ့ PIN ကို ရိုက်ထည့်ပါ")
            : L10n.text("Touch your security key", "security key ကို ထိပါ")
        message: card.askingPin
            ? L10n.text("Your key is locked with a PIN. Type it to add a passkey.",
                        "key ကို PIN နဲ့ ပိတ်ထားပါတယ်။ passkey ထည့်ဖို့ PIN ကို ရိုက်ပါ။")
            : L10n.text("Insert your key and touch it to add a passkey.",
                        "passkey ထည့်ဖို့ key ကို တပ်ပြီး ထိပါ။")
    }

    TextField {
        id: pinField
        objectName: "securityKeyPin"
        visible: card.askingPin
        width: parent.width
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        placeholderText: L10n.text("PIN", "PIN")
        Accessible.name: placeholderText
        onAccepted: card.submit()
    }

    PopupTextLine {
        objectName: "securityKeyPinProblem"
        visible: card.askingPin && card.pinProblem.length > 0
        width: parent.width
        text: card.pinProblem
        textStyle: PopupText.body(text)
        color: AppTheme.colors.error
        horizontalAlignment: Text.AlignHCenter
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        PopupButton {
            objectName: "securityKeyCancel"
            buttonType: PopupLook.Outlined
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            onClicked: card.cancelled()
        }
        PopupButton {
            objectName: "securityKeyContinue"
            visible: card.askingPin
            enabled: pinField.text.length > 0
            text: L10n.text("Continue", "ရှေ့ဆက်မယ်", "security key prompt")
            onClicked: card.submit()
        }
    }
}
