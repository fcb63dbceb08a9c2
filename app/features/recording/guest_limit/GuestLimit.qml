pragma Singleton
import QtQuick
import Corvella.Widgets

// The guest note-limit dialog for every caller that found the limit reached.
// `GuestLimit.showLimitReachedDialog(item, limit)` returns a promise that settles once the dialog has closed
// (and, after "Link Email", once the linking sheet is up).
QtObject {
    id: root

    // What "Link Email" opens: unless another is given, the sign-in module's sheet (`accountLinkSheet()`);
    // with none (null) it only closes the dialog.
    property var linkAccountSheet: undefined

    // The sign-in module's sheet in which a guest links Google or an e-mail address to the guest account. It is
    // compiled the first time it is needed and named by its address, so that making this singleton does not
    // load the sign-in module's documents.
    property Component madeAccountLinkSheet: null
    function accountLinkSheet() {
        if (!madeAccountLinkSheet)
            madeAccountLinkSheet = Qt.createComponent("qrc:/qt/qml/Corvella/Auth/LinkAccountSheet.qml")
        return madeAccountLinkSheet
    }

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
                if (linking && context) {
                    const sheet = root.linkAccountSheet === undefined ? root.accountLinkSheet() : root.linkAccountSheet
                    if (sheet)
                        ModalSheets.showTrackedBottomSheet(context, sheet)
                }
                resolve(linking)
            })
            prompt.open()
        })
    }
}
