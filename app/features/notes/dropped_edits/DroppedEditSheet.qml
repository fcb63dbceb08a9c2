import QtQuick
import QtQuick.Templates as T
import Corvella.NoteDroppedEdits
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The text of one offline change that could not be applied, so that nothing the user wrote is lost: it can be
// selected, copied, or let go with "Got it". Closing the sheet any other way keeps the change.
Column {
    id: sheet

    property DroppedEditNoticeModel noticeModel
    property var seq: -1
    property string text: ""
    property bool dismissing: false

    objectName: "droppedEditSheet"
    leftPadding: 20
    rightPadding: 20
    topPadding: 10
    bottomPadding: 20
    spacing: 0

    readonly property real innerWidth: width - leftPadding - rightPadding

    Connections {
        target: sheet.noticeModel
        function onDismissed(seq) {
            if (seq === sheet.seq)
                ModalSheets.close(sheet, true)
        }
    }

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
    }
    Item { width: 1; height: 14 }
    Text {
        width: sheet.innerWidth
        text: L10n.text("Your change couldn’t be applied", "သင့်ပြင်ဆင်ချက်ကို ထည့်လို့ မရခဲ့ပါ")
        wrapMode: Text.Wrap
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
    }
    Item { width: 1; height: 8 }
    Text {
        width: sheet.innerWidth
        text: L10n.text("You wrote this while offline. The summary was regenerated before it could sync, so the line it belonged to is gone. Here it is so nothing is lost.",
                        "ဒါကို အင်တာနက် မရှိစဉ်မှာ ရေးထားခဲ့တာပါ။ မပို့လိုက်ရခင် အနှစ်ချုပ်ကို အသစ်ပြန်ထုတ်လိုက်လို့ သက်ဆိုင်တဲ့ စာကြောင်း မရှိတော့ပါဘူး။ ဘာမှ မပျောက်စေရအောင် သင်ရေးထားတာကို ဒီမှာ ပြန်ဖော်ပြပေးထားပါတယ်။")
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium.font
        color: AppTheme.colors.textSupporting
        lineHeight: L10n.readingBodyLineHeight(text)
        lineHeightMode: Text.ProportionalHeight
    }
    Item { width: 1; height: 14 }
    Rectangle {
        width: sheet.innerWidth
        height: Math.max(44, droppedText.implicitHeight + 24)
        radius: 12
        color: AppTheme.components.fieldFill
        TextEdit {
            id: droppedText
            objectName: "droppedEditText"
            anchors.fill: parent
            anchors.margins: 12
            text: sheet.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: AppTheme.bodyLarge.font
            color: AppTheme.colors.textPrimary
            selectionColor: AppTheme.components.listSelection
        }
    }
    Item { width: 1; height: 18 }
    Row {
        spacing: 10
        PillButton {
            objectName: "copyDroppedEdit"
            width: (sheet.innerWidth - 10) / 2
            kind: PillStyle.Outline
            leftPadding: 12
            rightPadding: 12
            iconSource: "qrc:/qt/qml/Corvella/NoteDetail/icons/copy.svg"
            text: L10n.text("Copy the text", "စာသား ကူးယူမယ်")
            pressAction: () => {
                sheet.noticeModel.copyText(sheet.seq)
                AppToast.success(sheet, L10n.text("Copied", "ကူးယူပြီးပါပြီ"))
            }
        }
        PillButton {
            objectName: "dismissDroppedEdit"
            width: (sheet.innerWidth - 10) / 2
            kind: PillStyle.Primary
            busy: sheet.dismissing
            text: L10n.text("Got it", "ရပါပြီ", "dropped edits")
            pressAction: () => {
                if (sheet.dismissing)
                    return
                sheet.dismissing = true
                sheet.noticeModel.dismiss(sheet.seq)
            }
        }
    }
}
