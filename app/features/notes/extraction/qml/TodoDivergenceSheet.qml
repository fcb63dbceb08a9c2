import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteExtraction

// Shown when a corrected action item's to-do kept its own words (reworded by hand, or already done): both
// wordings side by side, and the choice to bring the to-do in line or keep them different.
Column {
    id: sheet

    // "edited" or "completed".
    property string reason: "edited"
    property string newText: ""
    // {id, text, done, noteId}
    property var todo: ({})
    readonly property alias controller: controller

    TodoDivergenceController {
        id: controller
        todo: sheet.todo
        newText: sheet.newText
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
        width: sheet.width - 40
        text: L10n.text("Your to-do still says the old wording", "သင့်ဆောင်ရွက်ရန်မှာ စာသားအဟောင်း ကျန်နေပါသေးတယ်")
        wrapMode: Text.Wrap
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
    }
    Text {
        objectName: "divergenceExplanation"
        width: sheet.width - 40
        text: sheet.reason === "completed"
              ? L10n.text("This to-do is already done, so we left it as the record of what you did. Want to update the wording anyway?",
                          "ဒီဆောင်ရွက်ရန်က ပြီးသွားပြီမို့ လုပ်ခဲ့တာရဲ့ မှတ်တမ်းအဖြစ် ဒီအတိုင်း ထားလိုက်ပါတယ်။ စာသားကိုတော့ ပြင်ချင်ပါသေးလား။")
              : L10n.text("You changed this to-do yourself, so we left it alone. Want it to match the summary?",
                          "ဒီဆောင်ရွက်ရန်ကို သင်ကိုယ်တိုင် ပြင်ထားလို့ မထိလိုက်ပါဘူး။ အနှစ်ချုပ်နဲ့ တူအောင် လုပ်မလား။")
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium.font
        color: AppTheme.colors.textSecondary
    }
    SheetTextBlock {
        width: sheet.width - 40
        label: L10n.text("In the summary", "အနှစ်ချုပ်ထဲမှာ")
        text: sheet.newText
        accent: ExtractionLook.summaryBlockColor
    }
    SheetTextBlock {
        objectName: "todoBlock"
        width: sheet.width - 40
        label: L10n.text("On your to-do list", "ဆောင်ရွက်ရန် စာရင်းထဲမှာ")
        text: sheet.todo.text || ""
        accent: ExtractionLook.todoBlockColor
        struck: !!sheet.todo.done
    }
    Row {
        spacing: 10
        PillButton {
            objectName: "updateTodo"
            width: (sheet.width - 50) / 2
            height: 46
            busy: controller.busy
            text: L10n.text("Update the to-do", "ဆောင်ရွက်ရန်ကို ပြင်မယ်")
            pressAction: controller.busy ? null : function() {
                controller.update(L10n.text("To-do updated", "ဆောင်ရွက်ရန် ပြင်ပြီးပါပြီ"))
            }
        }
        PillButton {
            objectName: "keepDifferent"
            width: (sheet.width - 50) / 2
            height: 46
            kind: PillStyle.Outline
            text: L10n.text("Keep them different", "မတူတာပဲ ထားမယ်")
            pressAction: controller.busy ? null : function() { ModalSheets.close(sheet, null) }
        }
    }
}
