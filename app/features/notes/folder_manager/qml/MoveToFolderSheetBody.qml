import QtQuick
import Corvella.Widgets
import Corvella.FolderSheets
import Corvella.FolderManager

// The move sheet over the folder list and the notes. Closes with {count, folderId, folderName, toast} after
// a move, or with null when the single note is already where the user tapped. While a move runs it cannot be
// dismissed.
MoveToFolderSheetView {
    id: body
    objectName: "moveToFolderSheet"

    property var noteIds: []
    readonly property var moveState: moveModel.state

    function hostOf(item) {
        for (let node = item; node; node = node.parent)
            if (node.corvellaSheetHost)
                return node.corvellaSheetHost
        return null
    }

    title: moveState ? moveState.title : ""
    content: moveModel.content
    markedKey: moveState ? moveState.markedKey : ""
    pendingKey: moveState ? moveState.pendingKey : ""
    errorText: moveState ? moveState.messages.errorText : ""

    onRetryRequested: moveModel.retry()
    onMoveRequested: (key, folderId, folderName) => moveState.moveTo(key, folderId, folderName)
    onCreateRequested: {
        if (!moveState.beginCreate())
            return
        FolderEditSheet.show(body, null).then(folder => {
            // Cancelled, or this sheet went meanwhile: nothing moves.
            if (folder && body.moveState)
                body.moveState.createdFolder(folder.id, folder.name)
        })
    }

    MoveToFolderSheetModel {
        id: moveModel
        noteIds: body.noteIds
        onFinished: result => ModalSheets.close(body, result === undefined ? null : result)
    }

    property var host: null
    Component.onCompleted: host = hostOf(body)
    Binding {
        target: body.host
        when: body.host !== null
        property: "isDismissible"
        value: !body.moving
    }
}
