pragma Singleton
import QtQuick
import Corvella.Widgets

// Opens the folder edit sheet: `FolderEditSheet.show(context, existing)` with a folder map for a rename, or
// null for a new folder. Returns a promise of the folder map the sheet closed with (the created folder, or
// the existing one with its new name, colour and icon), or null when it was closed without a change.
// (The module's singletons do not import their own module, which would load them in a cycle; what they
// open is made from its file.)
QtObject {
    property Component body: null

    // The window's root item, so that the sheet outlives the view that asked for it.
    function rootOf(context) {
        const window = context && context.Window ? context.Window.window : null
        return window && window.contentItem ? window.contentItem : context
    }

    function show(context, existing) {
        if (!body)
            body = Qt.createComponent("FolderEditSheetBody.qml")
        return ModalSheets.showAppModalSheet(rootOf(context), body, {
            isScrollControlled: true,
            backgroundColor: "transparent",
            // The frame draws its own surface: a plain bottom sheet when narrow, a form sheet when wide.
            inset: false,
            properties: { existing: existing ? existing : null }
        })
    }
}
