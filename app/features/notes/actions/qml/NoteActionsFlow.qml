import QtQuick
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteActions
import Corvella.Notes

// The delete flow of one note, asked over the window's root.
NoteActionsModel {
    id: flow

    function run(root, done) {
        flow.deleteNote(root, () => ConfirmDialog.show(root, {
            title: NoteDeleteTexts.title(flow.title),
            message: L10n.text("This note will be permanently deleted. This action cannot be undone.",
                               "ဒီမှတ်စုကို အပြီးတိုင် ဖျက်ပါလိမ့်မယ်။ ဒါကို နောက်ပြန်ဆုတ်လို့ မရပါဘူး။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconSource: NoteActionsLook.listGlyph("delete-outline"),
            tintIcon: true,
            iconColor: NoteActionsLook.deleteIcon(),
            isDestructive: true
        }), done)
    }
}
