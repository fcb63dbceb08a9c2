import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Opens one prompt for the screen renderer: ?confirm (default), tooLong or dialog via the `which` property.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground
    property string which: "confirm"

    Timer {
        interval: 10
        running: true
        onTriggered: {
            if (preview.which === "tooLong")
                ConfirmDialog.showImportTooLongChoices(preview,
                    L10n.text("This file is 3 h 10 min long. Imports can transcribe up to 2 hours.",
                              "ဒီဖိုင်က ၃ နာရီ ၁၀ မိနစ် ရှည်ပါတယ်။ ၂ နာရီအထိပဲ စာသားပြောင်းပေးနိုင်ပါတယ်။"),
                    L10n.text("Trim to 2 hours", "၂ နာရီအထိ ဖြတ်မယ်"))
            else if (preview.which === "dialog")
                dialog.open()
            else
                ConfirmDialog.show(preview, {
                    title: L10n.text("Delete this note?", "ဒီမှတ်စုကို ဖျက်မလား"),
                    message: L10n.text("This can't be undone.", "ပြန်ယူလို့ မရပါ။"),
                    confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
                    iconText: "\u{1F5D1}",
                    isDestructive: true
                })
        }
    }

    AppDialog {
        id: dialog
        title: L10n.text("Rename folder", "ဖိုင်တွဲ အမည်ပြောင်းမယ်")
        content: PopupTextLine {
            text: L10n.text("Give the folder a short name you will recognise.",
                            "မှတ်မိလွယ်တဲ့ နာမည်တိုလေး ပေးပါ။")
            textStyle: dialog.contentStyle
        }
        actions: [
            AppDialogAction { text: L10n.text("Cancel", "မလုပ်တော့ပါ") },
            PillButton { text: L10n.text("Rename", "အမည်ပြောင်းမယ်"); height: 48; pressAction: () => {} }
        ]
    }
}
