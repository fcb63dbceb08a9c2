import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteExtraction

// Offered after a corrected name: the recording said it once and everything written from it repeated the
// mistake. "Fix all" corrects it across the note through the backend; "Just here" keeps the one correction.
Column {
    id: sheet

    property string noteId: ""
    property string from: ""
    property string to: ""
    readonly property alias controller: controller

    FixEverywhereController {
        id: controller
        noteId: sheet.noteId
        from: sheet.from
        to: sheet.to
        onSucceeded: message => {
            const window = sheet.Window.contentItem
            ModalSheets.close(sheet, true)
            AppToast.success(window, message)
        }
        onFailed: message => AppToast.error(sheet, message)
    }

    leftPadding: 20
    rightPadding: 20
    topPadding: 12
    bottomPadding: 20
    spacing: 12

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
    }
    Text {
        objectName: "fixTitle"
        width: sheet.width - 40
        text: L10n.text("Fix “" + sheet.from + "” → “" + sheet.to + "” everywhere",
                        "“" + sheet.from + "” → “" + sheet.to + "” ကို နေရာတိုင်းမှာ ပြင်မယ်")
        wrapMode: Text.Wrap
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
    }
    Text {
        width: sheet.width - 40
        text: L10n.text("The recording said the name once. Everything written from it repeated the mistake.",
                        "အသံသွင်းချက်ထဲမှာ နာမည်ကို တစ်ခါ ပြောခဲ့တာပါ။ အဲဒီကနေ ရေးထားသမျှ အားလုံးမှာ အမှားက ထပ်ပါသွားပါတယ်။")
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium.font
        color: AppTheme.colors.textSecondary
    }
    Rectangle {
        width: sheet.width - 40
        height: note.implicitHeight + 24
        radius: 12
        color: AppTheme.accentBg(ExtractionLook.recordingNoteColor)
        Row {
            x: 12
            y: 12
            spacing: 10
            Text { text: "♪"; font.pixelSize: 16; color: AppTheme.accentFg(ExtractionLook.recordingNoteColor) }
            Text {
                id: note
                width: sheet.width - 40 - 60
                text: L10n.text("The recording itself is never changed — only the words written from it.",
                                "အသံဖိုင်ကိုတော့ ဘယ်တော့မှ မပြောင်းပါဘူး — အဲဒီကနေ ရေးထားတဲ့ စာသားတွေကိုပဲ ပြင်တာပါ။")
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textPrimary
            }
        }
    }
    Row {
        spacing: 10
        PillButton {
            objectName: "fixAll"
            width: (sheet.width - 50) / 2
            height: 46
            busy: controller.busy
            text: L10n.text("Fix all", "အားလုံး ပြင်မယ်")
            pressAction: controller.busy ? null : function() {
                controller.fixAll(L10n.text("Summary updated", "အနှစ်ချုပ် ပြင်ပြီးပါပြီ"))
            }
        }
        PillButton {
            objectName: "justHere"
            width: (sheet.width - 50) / 2
            height: 46
            kind: PillStyle.Outline
            text: L10n.text("Just here", "ဒီမှာပဲ ထားမယ်")
            pressAction: controller.busy ? null : function() { ModalSheets.close(sheet, null) }
        }
    }
}
