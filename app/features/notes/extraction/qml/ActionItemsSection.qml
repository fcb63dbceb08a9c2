import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteExtraction

// The note's action items with their to-dos: "Add all" while some are not to-dos yet, a confirm before one
// is removed, the to-do sheet, and the divergence sheet when a corrected item's to-do did not follow.
ExtractionSection {
    id: section

    property var note
    readonly property alias controller: controller

    base: ExtractionLook.actionItemsColor
    icon: "☑"
    title: controller.title
    count: controller.rows.length
    trailingText: controller.promotionsLoaded && controller.notYetTodo > 0 ? L10n.text("Add all", "အားလုံး ထည့်မယ်") : ""
    trailingName: "addAll"
    onTrailingClicked: controller.promoteAll()

    ActionItemsController {
        id: controller
        note: section.note
        view: section
        languageCode: L10n.languageCode
        onConfirmDiscardRequested: ConfirmDialog.show(section, {
            title: L10n.text("Discard this change?", "ဒီပြင်ဆင်ချက်ကို မသိမ်းဘဲ ထားခဲ့မလား။"),
            confirmLabel: L10n.text("Discard", "မသိမ်းတော့ဘူး", "extracted sections"),
            cancelLabel: L10n.text("Keep editing", "ဆက်ပြင်မယ်"),
            isDestructive: true,
            tone: DialogStyle.Teal
        }).then(discard => controller.answerDiscard(discard))
        onConfirmDeleteRequested: isTodo => ConfirmDialog.show(section, {
            title: L10n.text("Delete", "ဖျက်မယ်"),
            message: isTodo ? L10n.text("Your to-do stays on the list", "သင့်ဆောင်ရွက်ရန်ကတော့ စာရင်းထဲမှာ ရှိနေပါသေးတယ်") : "",
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            cancelLabel: L10n.text("Cancel", "မလုပ်တော့ပါ"),
            isDestructive: true,
            tone: DialogStyle.Teal
        }).then(confirmed => controller.answerDelete(confirmed))
        onDeleteFinished: key => controller.closeEdit(key)
        onTodoSheetRequested: initial => {
            if (controller.todoSheetComponent === "") {
                controller.answerTodoSheet(null)
                return
            }
            const sheet = Qt.createComponent(controller.todoSheetComponent)
            ModalSheets.showTrackedBottomSheet(section, sheet, { properties: initial })
                .then(result => controller.answerTodoSheet(result))
        }
        onDivergenceRequested: (reason, newText, todo) => {
            ModalSheets.showAppModalSheet(section, divergenceSheet, {
                isScrollControlled: true,
                backgroundColor: AppTheme.colors.surface,
                sheetRadius: 16,
                properties: { reason: reason, newText: newText, todo: todo }
            }).then(() => controller.sheetClosed())
        }
        onFixEverywhereRequested: (noteId, from, to) => {
            ModalSheets.showAppModalSheet(section, fixSheet, {
                isScrollControlled: true,
                backgroundColor: AppTheme.colors.surface,
                sheetRadius: 16,
                properties: { noteId: noteId, from: from, to: to }
            }).then(() => controller.sheetClosed())
        }
    }

    Component { id: divergenceSheet; TodoDivergenceSheet {} }
    Component { id: fixSheet; FixEverywhereSheet {} }
    CollapsibleRows {
        width: parent.width
        model: controller.rows
        forced: controller.forced
        delegate: ActionItemRow { controller: section.controller }
    }
}
