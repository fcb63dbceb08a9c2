pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.Import

// The front door of imports and quick capture. `openImportEntry(item)` opens the one switched-on source or the
// chooser; `openAudioImport()` asks the shell for the recording panel's import mode; `showQuickNoteSheet(item)`
// offers text, camera or gallery. Sheets return a promise that settles when they close.
QtObject {
    property Component importSheet: null
    property Component quickNoteSheet: null

    function openStep(step) {
        if (step.kind === "audio")
            ImportEntryController.openAudioImport()
        else if (step.kind === "route")
            ImportEntryController.pushRoute(step.route)
    }

    function openImportEntry(context) {
        const step = ImportEntryController.entryStep()
        if (step.kind === "chooser")
            return showImportSheet(context, step.rows)
        openStep(step)
        return Promise.resolve(null)
    }

    function openAudioImport() {
        ImportEntryController.openAudioImport()
    }

    function showImportSheet(context, rows) {
        if (!importSheet)
            importSheet = Qt.createComponent("ImportSheet.qml")
        return ModalSheets.showInsetSheet(context, importSheet, { properties: { rows: rows } })
    }

    function showQuickNoteSheet(context) {
        if (!quickNoteSheet)
            quickNoteSheet = Qt.createComponent("QuickNoteSheet.qml")
        return ModalSheets.showInsetSheet(context, quickNoteSheet, {})
    }
}
