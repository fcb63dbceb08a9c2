import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The actions of a post or reply on the thread page: the menu, then the report dialog or the delete
// confirmation. Each step asks whether the page is still there before going on; the model does the rest.
QtObject {
    id: actions

    property Item host: null
    property var thread: null
    property Component menu: null
    property Component reportDialog: null

    function alive() {
        try {
            return !!actions.host && !!actions.thread && actions.thread.threadId !== undefined
        } catch (error) {
            return false
        }
    }

    function show(mine, targetId, targetType, anchorItem) {
        if (!menu)
            menu = Qt.createComponent("ThreadActionsSheet.qml")
        return ModalSheets.showInsetSheet(host, menu, {
            anchor: ModalSheets.anchorRectOf(anchorItem),
            properties: { mine: mine }
        }).then(choice => {
            if (!alive())
                return
            if (choice === "delete")
                return remove(targetType, targetId)
            if (choice === "report")
                return report(targetType, targetId)
        })
    }

    function report(targetType, targetId) {
        if (!AppToast.requireOnline(host))
            return
        if (!reportDialog)
            reportDialog = Qt.createComponent("ThreadReportDialog.qml")
        return ConfirmDialog.raise(reportDialog, host, {}).then(reason => {
            if (reason === null || reason === undefined || !alive())
                return
            thread.report(targetType, targetId, reason)
        })
    }

    function remove(targetType, targetId) {
        if (!AppToast.requireOnline(host))
            return
        return ConfirmDialog.show(host, {
            title: targetType === "thread" ? L10n.text("Delete this post?", "ဒီပို့စ်ကို ဖျက်မလား")
                                           : L10n.text("Delete this reply?", "ဒီမှတ်ချက်ကို ဖျက်မလား"),
            message: L10n.text("This can't be undone.", "ဖျက်ပြီးရင် ပြန်ယူလို့ မရတော့ပါ။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            cancelLabel: L10n.text("Cancel", "မလုပ်တော့ပါ"),
            confirmColor: AppTheme.community.err,
            isDestructive: true
        }).then(yes => {
            if (yes === true && alive())
                thread.remove(targetType, targetId)
        })
    }
}
