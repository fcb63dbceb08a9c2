pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.Auth

// The guest note-limit dialog for every caller that found the limit reached.
// `GuestLimit.showLimitReachedDialog(item, limit)` returns a promise that settles once the dialog has closed
// (and, after "Link Email", once the linking sheet is up).
QtObject {
    id: root

    // The sign-in module's sheet in which a guest links Google or an e-mail address to the guest account.
    readonly property Component accountLinkSheet: Component { LinkAccountSheet {} }
    // What "Link Email" opens; without one it only closes the dialog.
    property Component linkAccountSheet: accountLinkSheet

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
