import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Settings

// "Delete your account?": the warning, the request and its failure line. While the request runs the sheet
// cannot be closed.
Item {
    id: sheet

    required property var flowState

    objectName: "DeleteAccountSheet"
    implicitWidth: 480
    implicitHeight: column.implicitHeight

    function host() {
        for (let node = sheet; node; node = node.parent) {
            if (node.corvellaSheetHost)
                return node.corvellaSheetHost
        }
        return null
    }

    Binding {
        target: sheet.host()
        property: "isDismissible"
        value: !sheet.flowState.busy
        when: sheet.host() !== null
    }
    Connections {
        target: sheet.flowState
        function onReplied(reply) { ModalSheets.close(sheet, reply) }
    }
    Component.onDestruction: flowState.dismissed()

    Column {
        id: column
        x: 20
        width: parent.width - 40
        topPadding: 24
        bottomPadding: 20
        spacing: 14

        Rectangle {
            width: 52
            height: 52
            radius: 14
            color: AppTheme.colors.errorContainer
            TintedIcon {
                anchors.centerIn: parent
                width: 26
                height: 26
                source: Qt.resolvedUrl("icons/delete-outline.svg")
                color: AppTheme.colors.errorText
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Delete your account?", "အကောင့်ကို ဖျက်မလား။")
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
            Accessible.role: Accessible.Heading
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Your notes, recordings, chats, to-dos and profile will be deleted for good. You get 7 days to change your mind — signing in again keeps your account.",
                            "သင့်မှတ်စုများ၊ အသံသွင်းချက်များ၊ စကားပြောများ၊ ဆောင်ရွက်ရန်တွေနဲ့ ပရိုဖိုင် အားလုံးကို အပြီးတိုင် ဖျက်ပါမယ်။ စိတ်ပြောင်းဖို့ 7 ရက် အချိန်ရပါတယ် — အဲဒီအတွင်း ပြန်ဝင်လိုက်ရင် အကောင့်က ဆက်ရှိနေပါမယ်။")
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textSecondary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(text)
        }
        Row {
            width: parent.width
            spacing: 8
            TintedIcon {
                width: 16
                height: 16
                source: Qt.resolvedUrl("icons/sign-out.svg")
                color: AppTheme.colors.textSecondary
            }
            Text {
                width: parent.width - 24
                wrapMode: Text.Wrap
                text: L10n.text("You'll be signed out on every device right away.", "စက်အားလုံးကနေ ချက်ချင်း ထွက်သွားပါမယ်။")
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
            }
        }
        Row {
            objectName: "deleteAccountError"
            visible: sheet.flowState.error !== ""
            width: parent.width
            spacing: 8
            TintedIcon {
                width: 18
                height: 18
                source: Qt.resolvedUrl("icons/error-outline.svg")
                color: AppTheme.colors.errorText
            }
            Text {
                width: parent.width - 26
                wrapMode: Text.Wrap
                text: sheet.flowState.error
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                font.bold: true
                color: AppTheme.colors.errorText
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
        PillButton {
            objectName: "deleteAccountConfirm"
            width: parent.width
            height: 50
            kind: PillStyle.Danger
            opacity: sheet.flowState.busy ? 0.75 : 1
            busy: sheet.flowState.busy
            text: sheet.flowState.busy ? L10n.text("Scheduling the deletion…", "ဖျက်ဖို့ စီစဉ်နေပါတယ်…")
                                       : L10n.text("Delete my account", "အကောင့်ကို ဖျက်မယ်")
            Accessible.name: text
            pressAction: sheet.flowState.busy ? null : () => sheet.flowState.requestDeletion()
        }
        PillButton {
            objectName: "deleteAccountKeep"
            width: parent.width
            height: 50
            kind: PillStyle.Outline
            text: L10n.text("Keep my account", "အကောင့်ကို ဆက်ထားမယ်")
            pressAction: sheet.flowState.busy ? null : () => ModalSheets.close(sheet, null)
        }
    }
}
