pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.FolderSheets

// Opens the folder manager: `FolderManageSheet.show(context)` returns a promise that settles when the sheet
// closes; the sheet has no result. It opens from the window's root, so that it outlives the view that asked.
QtObject {
    property Component body: null

    function show(context) {
        if (!body)
            body = Qt.createComponent("FolderManageSheetBody.qml")
        return ModalSheets.showAppModalSheet(FolderEditSheet.rootOf(context), body, {
            isScrollControlled: true,
            backgroundColor: "transparent",
            // The frame draws its own surface: a plain bottom sheet when narrow, a form sheet when wide.
            inset: false
        }).then(() => null)
    }
}
