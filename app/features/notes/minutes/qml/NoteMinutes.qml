pragma Singleton
import QtQuick
import Corvella.Widgets

// `NoteMinutes.show(context, note, source)` opens the minutes sheet for the note as it is now; the promise
// settles when the sheet closes. Source names the opener ("share_sheet", "summary_card") for analytics.
QtObject {
    property Component sheet: null

    function rootOf(context) {
        const window = context && context.Window ? context.Window.window : null
        return window && window.contentItem ? window.contentItem : context
    }

    function show(context, note, source) {
        if (!sheet)
            sheet = Qt.createComponent("MinutesSheet.qml")
        const root = rootOf(context)
        return ModalSheets.showAppModalSheet(root, sheet, {
            backgroundColor: "transparent",
            isScrollControlled: true,
            properties: { note: note, source: source }
        }).then(result => {
            if (result && result.message)
                AppToast.success(root, result.message)
            return null
        })
    }
}
