import QtQuick
import Corvella.FolderSheets

// Where the filter sheet leads on to, once it has closed: "newFolder" opens the edit sheet for a new folder,
// "manage" asks for the folder manager. The result of the next sheet is not used.
QtObject {
    readonly property FolderManagerOpener manager: FolderManagerOpener {}

    function rootOf(context) { return FolderEditSheet.rootOf(context) }

    function open(next, root) {
        if (next === "newFolder")
            FolderEditSheet.show(root, null)
        else if (next === "manage")
            manager.open()
    }
}
