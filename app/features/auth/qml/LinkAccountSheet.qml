import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Auth

// The sheet in which a guest links Google or an e-mail address to the guest account, in four steps: the
// choice, the address, the mailed code and the end. Opened through ModalSheets; dismissing it at any step
// stops its countdown, and whatever a running call would show is dropped.
Rectangle {
    id: root
    objectName: "linkAccountSheet"

    readonly property alias model: model
    // What the steps show and call: the sheet's model, which previews may replace with a plain object.
    property var sheet: model
    readonly property color teal: AppTheme.colors.formAccent

    implicitWidth: 420
    implicitHeight: content.y + content.implicitHeight + 24
    color: AppTheme.colors.surface
    radius: 24

    LinkAccountSheetModel {
        id: model
        onCloseRequested: ModalSheets.close(root)
        onNotice: (text, failure) => failure ? AppToast.error(root, text) : AppToast.success(root, text)
    }
    Component.onDestruction: model.dismiss()

    component Heading: Column {
        property string icon: ""
        property string title: ""
        property string subtitle: ""
        width: parent ? parent.width : 0
        spacing: 8
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 56
            radius: 28
            color: Qt.rgba(root.teal.r, root.teal.g, root.teal.b, 0.14)
            WelcomeIcon {
                anchors.centerIn: parent
                width: 28
                height: 28
                name: parent.parent.icon
                color: root.teal
            }
        }
        Text {
            objectName: "link-title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: parent.title
            color: AppTheme.colors.textPrimary
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 20
            font.bold: true
            wrapMode: Text.Wrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
        }
        Text {
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            text: parent.subtitle
            color: AppTheme.colors.textSecondary
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: 14
            wrapMode: Text.Wrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
        }
    }

    component ErrorLine: AuthInlineError {
        objectName: "link-error"
        width: parent ? parent.width : 0
        visible: root.sheet.error !== ""
        message: root.sheet.error
    }

    component FieldBox: Rectangle {
        property bool focused: false
        property bool invalid: false
        width: parent ? parent.width : 0
        height: 52
        radius: 12
        color: AppTheme.components.fieldFill
        border.width: focused || invalid ? 2 : 1
        border.color: invalid ? AppTheme.colors.errorText : (focused ? root.teal : AppTheme.colors.outline)
    }

    SheetGrip {
        id: grip
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.colors.outline }
    }

    Column {
        id: content
        x: 24
        y: grip.implicitHeight + 20
        width: root.width - 48
        spacing: 16

        // The choice.
        Column {
            width: parent.width
            spacing: 16
            visible: root.sheet.step === LinkAccountSheetModel.Choice
            Heading {
                icon: "link"
                title: L10n.text("Secure Your Account", "သင့်အကောင့်ကို လုံခြုံအောင် လုပ်လိုက်ပါ")
                subtitle: L10n.text("Keep your notes safe and use them on any device.",
                                    "မှတ်စုတွေကို လုံခြုံအောင် သိမ်းပြီး ဘယ်ဖုန်းမှာမဆို သုံးနိုင်ပါတယ်။")
            }
            ErrorLine {}
            PillButton {
                objectName: "link-google"
                width: parent.width
                height: 52
                text: L10n.text("Link with Google", "Google နဲ့ ချိတ်ဆက်မယ်")
                busy: root.sheet.busy
                enabled: !root.sheet.busy
                pressAction: root.sheet.busy ? null : () => root.sheet.linkWithGoogle()
                Rectangle {
                    visible: !root.sheet.busy
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    radius: 12
                    color: AppTheme.components.googleLogoDisc
                    GoogleLogo { anchors.centerIn: parent; width: 16; height: 16 }
                }
            }
            PillButton {
                objectName: "link-with-email"
                width: parent.width
                height: 44
                kind: PillStyle.Text
                text: L10n.text("or link with email", "ဒါမှမဟုတ် အီးမေးလ်နဲ့ ချိတ်ဆက်မယ်")
                enabled: !root.sheet.busy
                pressAction: root.sheet.busy ? null : () => root.sheet.showEmailForm()
            }
        }

        // The address.
        Column {
            width: parent.width
            spacing: 16
            visible: root.sheet.step === LinkAccountSheetModel.Form
            PillButton {
                objectName: "link-back"
                width: 44
                height: 44
                kind: PillStyle.Text
                text: "←"
                Accessible.name: L10n.text("Back", "နောက်သို့")
                pressAction: () => root.sheet.backToChoice()
            }
            Heading {
                icon: "mail"
                title: L10n.text("Link Your Email", "သင့်အီးမေးလ်ဖြင့် ချိတ်ဆက်ပါ", "sign-in")
                subtitle: L10n.text("We'll send a 6-digit code. No password.",
                                    "ဂဏန်း ၆ လုံး ကုဒ် ပို့ပေးပါမယ်။ စကားဝှက် မလိုပါ။")
            }
            ErrorLine {}
            Column {
                width: parent.width
                spacing: 6
                Text {
                    text: L10n.text("Email", "အီးမေးလ်")
                    color: AppTheme.colors.textSecondary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 13
                }
                FieldBox {
                    focused: emailField.activeFocus
                    invalid: root.sheet.emailValidation !== ""
                    TextInput {
                        id: emailField
                        objectName: "link-email-field"
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        anchors.rightMargin: 14
                        verticalAlignment: TextInput.AlignVCenter
                        text: root.sheet.emailInput
                        color: AppTheme.colors.textPrimary
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 16
                        clip: true
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        Accessible.name: L10n.text("Email", "အီးမေးလ်")
                        onTextEdited: root.sheet.emailInput = text
                        onAccepted: root.sheet.linkEmail()
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: emailField.text === ""
                            text: L10n.text("Enter your email", "သင့်အီးမေးလ် ထည့်ပါ")
                            color: AppTheme.components.fieldHint
                            font: emailField.font
                        }
                    }
                }
                Text {
                    objectName: "link-email-validation"
                    visible: text !== ""
                    width: parent.width
                    text: root.sheet.emailValidation
                    color: AppTheme.colors.errorText
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
            }
            PillButton {
                objectName: "link-email-submit"
                width: parent.width
                height: 52
                text: L10n.text("Link Email", "အီးမေးလ် ချိတ်ဆက်မယ်", "sign-in")
                busy: root.sheet.busy
                enabled: !root.sheet.busy
                pressAction: root.sheet.busy ? null : () => root.sheet.linkEmail()
            }
        }

        // The mailed code.
        Column {
            width: parent.width
            spacing: 16
            visible: root.sheet.step === LinkAccountSheetModel.Otp
            onVisibleChanged: if (visible) codeField.forceActiveFocus()
            Heading {
                icon: "mail-read"
                title: L10n.text("Check Your Email", "သင့်အီးမေးလ်ကို စစ်ကြည့်ပါ")
                subtitle: root.sheet.sentToText
            }
            ErrorLine {}
            FieldBox {
                focused: codeField.activeFocus
                TextInput {
                    id: codeField
                    objectName: "link-code-field"
                    anchors.fill: parent
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    text: root.sheet.code
                    maximumLength: 6
                    color: AppTheme.colors.textPrimary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 22
                    font.letterSpacing: 8
                    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
                    validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
                    Accessible.name: L10n.text("Verify", "အတည်ပြုမယ်")
                    onTextEdited: root.sheet.code = text
                    Text {
                        anchors.centerIn: parent
                        visible: codeField.text === ""
                        text: "000000"
                        color: AppTheme.components.fieldHint
                        font: codeField.font
                    }
                }
            }
            PillButton {
                objectName: "link-verify"
                width: parent.width
                height: 52
                text: L10n.text("Verify", "အတည်ပြုမယ်")
                busy: root.sheet.busy
                enabled: !root.sheet.busy
                pressAction: root.sheet.busy ? null : () => root.sheet.verify()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Didn't receive the code?", "ကုဒ် မရသေးဘူးလား။")
                    color: AppTheme.colors.textSecondary
                    font.family: AppTheme.fontFamilies[0]
                    font.pixelSize: 13
                }
                PillButton {
                    objectName: "link-resend"
                    height: 36
                    width: implicitWidth
                    kind: PillStyle.Text
                    text: root.sheet.resendText
                    enabled: root.sheet.canResend
                    pressAction: root.sheet.canResend ? () => root.sheet.resend() : null
                }
            }
        }

        // The end.
        Column {
            width: parent.width
            spacing: 16
            visible: root.sheet.step === LinkAccountSheetModel.Done
            Heading {
                icon: "check"
                title: L10n.text("Account Linked!", "အကောင့် ချိတ်ဆက်ပြီးပါပြီ!")
                subtitle: L10n.text("Your notes are saved to your account.",
                                    "မှတ်စုတွေကို သင့်အကောင့်ထဲ သိမ်းထားပါပြီ။")
            }
            PillButton {
                objectName: "link-continue"
                width: parent.width
                height: 52
                text: L10n.text("Continue", "ရှေ့ဆက်မယ်", "sign-in")
                pressAction: () => root.sheet.finish()
            }
        }
    }
}
