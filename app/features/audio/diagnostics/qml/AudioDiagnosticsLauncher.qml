import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Opens the audio diagnostics of a note in a sheet: `show(context, noteId)`.
QtObject {
    property Component body: Component { AudioDiagnosticsSheet {} }

    function show(context, noteId) {
        return ModalSheets.showAppModalSheet(context, body, {
            isScrollControlled: true,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.components.sheetBackground,
            properties: { noteId: noteId }
        })
    }
}
