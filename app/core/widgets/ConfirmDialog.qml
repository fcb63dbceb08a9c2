pragma Singleton
import QtQuick

// The app's prompts.
// `ConfirmDialog.show(item, { title, message, confirmLabel, iconText, cancelLabel, confirmColor, confirmKind,
// iconColor, iconSource, tintIcon, isDestructive, showCancel, tone })` returns a promise of true (confirm pressed) or false (cancel
// pressed or the prompt dismissed).
// `ConfirmDialog.showImportTooLongChoices(item, message, trimLabel)` returns a promise of DialogStyle.Trim,
// DialogStyle.SaveAsMemo, or null (another file chosen, or dismissed).
QtObject {
    id: root

    // Loaded on first use: the cards import this module, which holds this singleton.
    property Component card: null
    property Component tooLongCard: null

    function raise(component, context, options) {
        return new Promise(resolve => {
            const prompt = component.createObject(context, options || {})
            prompt.closed.connect(() => {
                const answer = prompt.result
                resolve(answer)
                // Throws when the prompt goes with its window, which already destroys it.
                try { prompt.destroy() } catch (error) {}
            })
            prompt.open()
        })
    }

    function show(context, options) {
        if (!card)
            card = Qt.createComponent("ConfirmDialogCard.qml")
        return raise(card, context, options).then(answer => answer === true)
    }

    function showImportTooLongChoices(context, message, trimLabel) {
        if (!tooLongCard)
            tooLongCard = Qt.createComponent("ImportTooLongCard.qml")
        return raise(tooLongCard, context, { message: message, trimLabel: trimLabel })
            .then(answer => answer === undefined ? null : answer)
    }
}
