import QtQuick
import Corvella.FolderSheets
import Corvella.FolderManager

// Where the filter sheet leads on to, once it has closed: "newFolder" opens the edit sheet for a new folder,
// "manage" the folder manager. The result of the next sheet is not used.
QtObject {
    function rootOf(context) { return FolderEditSheet.rootOf(context) }

    function open(next, root) {
        if (next === "newFolder")
            FolderEditSheet.show(root, null)
        else if (next === "manage")
            FolderManageSheet.show(root)
    }
}
