import QtQuick
import QtQuick.Window
import Corvella.Widgets

// Answers the panel logic's requests with the kit: its questions through the confirm prompt, its notices as
// snack bars, its "after the next frame" work in the context's window.
QtObject {
    id: bridge

    property QtObject requests: null
    property Item context: null

    property Binding windowBinding: Binding {
        target: bridge.requests
        property: "window"
        value: bridge.context ? bridge.context.Window.window : null
        when: bridge.requests !== null && bridge.context !== null
    }

    property Connections answers: Connections {
        target: bridge.requests
        ignoreUnknownSignals: true
        function onConfirmRequested(id, options) {
            const requests = bridge.requests
            ConfirmDialog.show(bridge.context, options).then(confirmed => {
                if (requests)
                    requests.answerConfirm(id, confirmed)
            })
        }
        function onSnackRequested(id, text, durationMs, actionLabel) {
            const requests = bridge.requests
            if (actionLabel === "")
                AppToast.success(bridge.context, text)
            else
                AppToast.showUndoSnackBar(bridge.context, text, actionLabel, () => {
                    if (requests)
                        requests.snackActionTapped(id)
                })
        }
    }
}
