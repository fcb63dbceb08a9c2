pragma Singleton
import QtQuick
import Corvella.Widgets

// Opens the folder filter sheet: `FolderFilterSheet.show(context, currentKey)` with the notes list's filter
// (null, the unfiled key or a folder id). Returns a promise of the chosen filter ({folderId: key}, null
// folderId for all notes), or null when the sheet was dismissed or handed off. A hand-off closes this sheet
// first, so that the notes list keeps its filter, and then opens the next sheet from the window's root.
QtObject {
    id: sheets
    property Component body: null
    property QtObject handOff: null

    function show(context, currentKey) {
        if (!body)
            body = Qt.createComponent("FolderFilterSheetBody.qml")
        if (!handOff)
            handOff = Qt.createComponent("FolderSheetHandOff.qml").createObject(sheets)
        const root = handOff.rootOf(context)
        return ModalSheets.showAppModalSheet(root, body, {
            isScrollControlled: true,
            backgroundColor: "transparent",
            // The frame draws its own surface: a plain bottom sheet when narrow, a form sheet when wide.
            inset: false,
            properties: { currentKey: currentKey === undefined ? null : currentKey }
        }).then(result => {
            if (!result)
                return null
            if (result.handOff) {
                handOff.open(result.handOff, root)
                return null
            }
            return { folderId: result.filter === undefined ? null : result.filter }
        })
    }
}
