pragma Singleton
import QtQuick
import Corvella.Widgets

// Opening the list of the AI work on a note: `show(item, note)` with every entry to open or delete, and
// `pick(item, currentSessionId, noteId, noteTitle)`, a promise of the chosen chat's id (null when dismissed),
// for the note's chat to switch to an earlier conversation.
QtObject {
    property Component sheet: Qt.createComponent("NoteAiActivitySheet.qml")

    function show(context, note) {
        return ModalSheets.showTrackedBottomSheet(context, sheet, {
            backgroundColor: undefined,
            properties: { note: note }
        })
    }

    function pick(context, currentSessionId, noteId, noteTitle) {
        return ModalSheets.showTrackedBottomSheet(context, sheet, {
            backgroundColor: undefined,
            properties: { noteId: noteId, noteTitle: noteTitle, currentSessionId: currentSessionId || "" }
        })
    }
}
