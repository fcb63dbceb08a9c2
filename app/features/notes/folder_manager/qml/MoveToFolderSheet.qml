pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.FolderSheets

// Files notes into a folder. `MoveToFolderSheet.show(context, noteId)` for one note,
// `MoveToFolderSheet.showFor(context, noteIds)` for several. Returns a promise of {count, folderId,
// folderName} (both null for Unfiled) after a move, or null when the sheet closed without one. After a move
// the sheet confirms with a toast on the window's root.
QtObject {
    property Component body: null

    function show(context, noteId) {
        return showFor(context, [noteId])
    }

    function showFor(context, noteIds) {
        if (!body)
            body = Qt.createComponent("MoveToFolderSheetBody.qml")
        const root = FolderEditSheet.rootOf(context)
        return ModalSheets.showAppModalSheet(root, body, {
            isScrollControlled: true,
            backgroundColor: "transparent",
            // The frame draws its own surface: a plain bottom sheet when narrow, a form sheet when wide.
            inset: false,
            properties: { noteIds: noteIds }
        }).then(result => {
            if (!result)
                return null
            AppToast.success(root, result.toast)
            return { count: result.count, folderId: result.folderId, folderName: result.folderName }
        })
    }
}
