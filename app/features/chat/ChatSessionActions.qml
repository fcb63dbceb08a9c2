import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// Renaming and deleting a conversation with the app's prompts: the rename dialog, and "Delete conversation?"
// as a destructive confirmation. Toasts show on `context`; `renamed` and `deleted` tell the host the outcome.
ChatSessionActionsModel {
    id: actions

    property Component renameDialog: null

    askName: function (currentTitle) {
        if (!actions.renameDialog)
            actions.renameDialog = Qt.createComponent("RenameChatDialog.qml")
        return ConfirmDialog.raise(actions.renameDialog, actions.context, { currentTitle: currentTitle })
    }
    confirmDelete: function () {
        return ConfirmDialog.show(actions.context, {
            title: L10n.text("Delete conversation?", "စကားဝိုင်းကို ဖျက်မလား?"),
            message: L10n.text("All messages in this conversation will be permanently deleted.",
                               "ဒီစကားဝိုင်းထဲက စာတွေအားလုံး အပြီးတိုင် ပျက်သွားပါမယ်။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconSource: Qt.resolvedUrl("icons/delete-outline.svg"),
            tintIcon: true,
            iconColor: AppTheme.colors.error,
            isDestructive: true
        })
    }
}
