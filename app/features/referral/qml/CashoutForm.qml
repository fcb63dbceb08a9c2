import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Referral

// The cash-out form. It checks nothing itself: the backend decides, and a refusal leaves what was typed.
Column {
    id: form

    property var exits: ({})
    property CashoutFormState formState: null
    readonly property bool busy: formState ? formState.busy : false
    property string method: (exits.methods && exits.methods.length > 0) ? exits.methods[0].id : ""
    signal cancelled()

    spacing: 10

    TextField {
        id: amount
        objectName: "cashoutAmount"
        width: parent.width
        enabled: !form.busy
        placeholderText: L10n.text("Amount (Ks)", "ပမာဏ (Ks)")
        text: form.exits.cashableDigits || ""
        inputMethodHints: Qt.ImhDigitsOnly
        Accessible.name: placeholderText
    }
    ComboBox {
        id: methods
        objectName: "cashoutMethod"
        width: parent.width
        enabled: !form.busy
        model: form.exits.methods || []
        textRole: "label"
        valueRole: "id"
        Accessible.name: L10n.text("Send to", "ပို့မယ့်နေရာ")
        onActivated: form.method = currentValue
    }
    TextField {
        id: accountName
        objectName: "cashoutName"
        width: parent.width
        enabled: !form.busy
        placeholderText: L10n.text("Name on the account", "အကောင့်ပေါ်က နာမည်")
        inputMethodHints: Qt.ImhNoPredictiveText
        font.capitalization: Font.Capitalize
        Accessible.name: placeholderText
    }
    TextField {
        id: accountNumber
        objectName: "cashoutNumber"
        width: parent.width
        enabled: !form.busy
        placeholderText: L10n.text("Phone number", "ဖုန်းနံပါတ်") + " — 09…"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        Accessible.name: L10n.text("Phone number", "ဖုန်းနံပါတ်")
    }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: form.formState ? (L10n.languageCode, form.formState.methodHint(form.method)) : ""
        font: AppTheme.font(12)
        color: RewardsLook.muted(AppTheme.dark)
    }
    PillButton {
        objectName: "cashoutRequest"
        width: parent.width
        height: 46
        busy: form.busy
        text: form.formState ? (L10n.languageCode, form.formState.requestLabel(amount.text)) : ""
        pressAction: form.busy ? null : () => form.formState.submit(accountName.text, accountNumber.text, amount.text, form.method)
    }
    PillButton {
        objectName: "cashoutCancel"
        width: parent.width
        height: 44
        kind: PillStyle.Text
        text: L10n.text("Cancel", "မလုပ်တော့ပါ", "cash-out form")
        pressAction: form.busy ? null : () => form.cancelled()
    }
}
