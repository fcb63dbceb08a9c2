import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Shows the who-spoke sheet of a note over the window: `show(context, noteId)`.
QtObject {
    property Component body: Component { WhoSpokeSheet {} }

    function show(context, noteId) {
        return ModalSheets.showTrackedBottomSheet(context, body, {
            sheetRadius: 24,
            backgroundColor: AppTheme.components.sheetBackground,
            properties: { noteId: noteId }
        })
    }
}
