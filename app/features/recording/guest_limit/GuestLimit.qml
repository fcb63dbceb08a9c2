pragma Singleton
import QtQuick
import Corvella.Widgets

// The guest note-limit dialog for every caller that found the limit reached.
// `GuestLimit.showLimitReachedDialog(item, limit)` returns a promise that settles once the dialog has closed
// (and, after "Link Email", once the linking sheet is up).
QtObject {
    id: root

    // The sheet in which a guest links an e-mail address; sign-in installs it. Until then "Link Email" only
    // closes the dialog.
    property Component linkAccountSheet: null

    property Component dialog: null

    function showLimitReachedDialog(context, limit) {
        if (!dialog)
            dialog = Qt.createComponent("LimitReachedDialog.qml")
        return new Promise(resolve => {
            const prompt = dialog.createObject(context, { limit: limit })
            prompt.closed.connect(() => {
                const linking = prompt.result === "link"
                try { prompt.destroy() } catch (error) {}
                // Opened only once the dialog is gone, so the two are never up together.
                if (linking && root.linkAccountSheet && context)
                    ModalSheets.showTrackedBottomSheet(context, root.linkAccountSheet)
                resolve(linking)
            })
            prompt.open()
        })
    }
}
