pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.NoteCreate

// Opens the catalogue "Create from this note": `CreateCatalog.show(context, note)`, in the page's Ask AI column
// when the context is inside one, else as a sheet. A pick closes it and opens document mode on the request;
// closing it otherwise keeps nothing.
QtObject {
    property Component body: null

    function show(context, note) {
        if (NoteDocuments.showCatalogInColumn(context, note))
            return Promise.resolve(null)
        if (!body)
            body = Qt.createComponent("CreateCatalogSheet.qml")
        return ModalSheets.showAppModalSheet(context, body, {
            isScrollControlled: true,
            backgroundColor: AppTheme.colors.surface,
            properties: { note: note, openContext: context }
        })
    }
}
