import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// "Report this post?": an optional reason of at most 500 characters with its counter. Closes with the
// trimmed reason in `result` (possibly empty) on "Send report", or with null (Cancel, Escape, a press outside).
AppDialog {
    id: dialog
    objectName: "threadReportDialog"

    property var result: null

    title: L10n.text("Report this post?", "ဒီပို့စ်ကို တိုင်ကြားမလား")
    tone: DialogStyle.Teal
    onOpened: field.forceActiveFocus()

    content: Column {
        spacing: 8
        Text {
            width: parent.width
            text: L10n.text("Our team reviews every report.", "တိုင်ကြားချက်တိုင်းကို ကျွန်ုပ်တို့အဖွဲ့က စစ်ဆေးပါတယ်။")
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium.font
            color: AppTheme.community.muted
        }
        TextArea {
            id: field
            objectName: "reportReason"
            width: parent.width
            height: Math.min(Math.max(implicitHeight, 48), 3 * 22 + topPadding + bottomPadding)
            wrapMode: TextEdit.Wrap
            placeholderText: L10n.text("Reason (optional)", "အကြောင်းပြချက် (မထည့်လည်း ရပါတယ်)")
            placeholderTextColor: AppTheme.community.muted
            color: AppTheme.colors.textPrimary
            inputMethodHints: Qt.ImhNone
            onTextChanged: if (length > 500) remove(500, length)
        }
        Text {
            objectName: "reportCounter"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: field.length + "/500"
            font: AppTheme.font(12, Font.Normal)
            color: AppTheme.community.muted
        }
    }

    actions: [
        AppDialogAction {
            objectName: "reportCancel"
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            onClicked: {
                dialog.result = null
                dialog.close()
            }
        },
        AppDialogAction {
            objectName: "reportSend"
            text: L10n.text("Send report", "တိုင်ကြားချက် ပို့မယ်")
            onClicked: {
                dialog.result = field.text.trim()
                dialog.close()
            }
        }
    ]
}
