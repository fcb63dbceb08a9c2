import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Settings

// "Keep recordings": how long audio stays after it is transcribed.
Item {
    id: sheet

    property QtObject noticeTarget: null
    readonly property alias sheetState: sheetState

    objectName: "KeepRecordingsSheet"
    implicitWidth: 480
    implicitHeight: column.implicitHeight

    KeepRecordingsSheetState {
        id: sheetState
        noticeTarget: sheet.noticeTarget
        onCloseRequested: (value) => ModalSheets.close(sheet, value)
        onConfirmRequested: (title, message, confirmLabel) => {
            ConfirmDialog.show(sheet, {
                iconSource: Qt.resolvedUrl("icons/delete-outline.svg"),
                tintIcon: true,
                tone: DialogStyle.Red,
                title: title,
                message: message,
                confirmLabel: confirmLabel,
                isDestructive: true
            }).then(confirmed => sheetState.answerConfirm(confirmed === true))
        }
    }
    Component.onDestruction: sheetState.dismissed()

    Column {
        id: column
        width: parent.width
        bottomPadding: 20
        spacing: 8

        SheetTop {
            width: parent.width
            title: L10n.text("Keep recordings", "အသံသွင်းချက် သိမ်းထားချိန်")
            onCloseTapped: ModalSheets.close(sheet, null)
        }
        Text {
            x: 20
            width: parent.width - 40
            wrapMode: Text.Wrap
            text: L10n.text("How long audio stays after it's transcribed. Transcripts and notes are never deleted automatically.",
                            "စာသားပြောင်းပြီးနောက် အသံဖိုင်ကို ဘယ်လောက်ကြာကြာ သိမ်းထားမလဲ။ စာသားနဲ့ မှတ်စုတွေကိုတော့ ဘယ်တော့မှ အလိုအလျောက် မဖျက်ပါဘူး။")
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textSecondary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(text)
        }
        Repeater {
            model: sheetState.rows
            RetentionChoiceRow {
                objectName: "retention_" + modelData.value
                x: 16
                width: column.width - 32
                label: modelData.label
                subtitle: modelData.subtitle
                badge: modelData.badge
                danger: modelData.danger
                selected: modelData.selected
                savingHere: modelData.savingHere
                enabled: !sheetState.saving
                tapAction: () => sheetState.pick(modelData.value)
            }
        }
        Text {
            objectName: "retentionError"
            visible: sheetState.failed
            x: 20
            width: parent.width - 40
            wrapMode: Text.Wrap
            text: L10n.text("Couldn't save. Check your connection and try again.", "သိမ်းလို့ မရပါ။ လိုင်းစစ်ပြီး ထပ်ကြိုးစားပါ။", "keep recordings sheet")
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.errorText
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        Text {
            x: 20
            width: parent.width - 40
            wrapMode: Text.Wrap
            text: L10n.text("Voice memos still waiting to be transcribed are never deleted.",
                            "စာသားပြောင်းဖို့ စောင့်နေဆဲ အသံမှတ်စုတွေကိုတော့ ဘယ်တော့မှ မဖျက်ပါဘူး။")
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
        }
    }
}
