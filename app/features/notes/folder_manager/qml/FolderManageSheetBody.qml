import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.FolderSheets
import Corvella.FolderManager

// The folder manager over the folder list and counts. Renaming and creating open the edit sheet over this
// one (its result is not needed: the list follows the folder state); deleting asks first. The sheet closes
// only by the user.
FolderManageSheetView {
    id: body
    objectName: "folderManageSheet"

    readonly property var manageState: manageModel.state

    content: manageModel.content
    reordering: manageState ? manageState.reordering : false
    deletingId: manageState ? manageState.deletingId : ""
    bannerKind: manageState ? manageState.messages.bannerKind : ""
    bannerText: manageState ? manageState.messages.bannerText : ""

    onRetryRequested: manageModel.retry()
    onDropped: (from, droppedAt) => manageState.drop(from, droppedAt)
    onEditRequested: folder => {
        manageState.clearMessage()
        FolderEditSheet.show(body, folder)
    }
    onCreateRequested: {
        manageState.clearMessage()
        FolderEditSheet.show(body, null)
    }
    onDeleteRequested: (folderId, folderName) => {
        manageState.clearMessage()
        const question = manageModel.deleteQuestion(folderId)
        ConfirmDialog.show(body, {
            title: question.title,
            message: question.message,
            confirmLabel: L10n.text("Delete folder", "ဖိုင်တွဲ ဖျက်မယ်"),
            iconSource: "qrc:/qt/qml/Corvella/FolderSheets/icons/folder-remove.svg",
            tintIcon: true,
            iconColor: FolderManagerLook.deleteDialogIcon(),
            isDestructive: true
        }).then(confirmed => {
            if (confirmed && body.manageState)
                body.manageState.confirmedDelete(folderId, folderName)
        })
    }

    FolderManageSheetModel {
        id: manageModel
    }
}
