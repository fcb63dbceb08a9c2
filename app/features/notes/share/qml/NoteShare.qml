pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.NoteMinutes

// `NoteShare.show(context, noteId, anchor)` opens the share sheet for the note in the list (anchor: a rect from
// ModalSheets.anchorRectOf, for a popover on a wide window, or null). The promise settles when the sheet
// closed and, for "Share as minutes", once the minutes sheet closed too. Messages of finished actions show
// over the window after the sheet went.
QtObject {
    property Component sheet: null

    function rootOf(context) {
        const window = context && context.Window ? context.Window.window : null
        return window && window.contentItem ? window.contentItem : context
    }

    function show(context, noteId, anchor) {
        if (!sheet)
            sheet = Qt.createComponent("NoteShareSheet.qml")
        const root = rootOf(context)
        return ModalSheets.showAppModalSheet(root, sheet, {
            anchor: anchor || null,
            backgroundColor: "transparent",
            isScrollControlled: true,
            properties: { noteId: noteId }
        }).then(result => {
            if (!result)
                return null
            if (result.minutesOf)
                return NoteMinutes.show(root, result.minutesOf, "share_sheet")
            if (result.message)
                AppToast.success(root, result.message)
            return null
        })
    }
}
