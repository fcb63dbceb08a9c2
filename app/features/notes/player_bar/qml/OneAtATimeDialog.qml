import QtQuick
import Corvella.L10n
import Corvella.Widgets

// Only one voice memo is transcribed at a time; another one holds the turn.
AppDialog {
    id: dialog
    objectName: "oneAtATimeDialog"

    iconText: "⌛"
    tone: DialogStyle.Teal
    title: L10n.text("One at a time", "တစ်ခုချင်းစီပါ")
    content: PopupTextLine {
        objectName: "oneAtATimeText"
        horizontalAlignment: Text.AlignHCenter
        textStyle: dialog.contentStyle
        text: L10n.text("Another recording is still transcribing. Give it a moment to finish, then come back to this one.",
                        "နောက်အသံသွင်းချက်တစ်ခု စာသားပြောင်းနေတုန်းပါ။ ပြီးအောင် ခဏစောင့်ပြီး ဒီတစ်ခုကို ပြန်လာလုပ်ပေးပါ။")
    }
    actions: [
        AppDialogAction {
            objectName: "tryLaterButton"
            text: L10n.text("Try again later", "နောက်မှ ပြန်ကြိုးစားမယ်")
            onClicked: dialog.close()
        }
    ]
}
