pragma Singleton
import QtQuick

// Opens a stored video full screen above the whole app: `VideoPlayerOverlay.show(context, url, title)`. The
// player's component (and with it Qt Multimedia) loads the first time one is shown.
QtObject {
    id: overlay

    property Component popup: null

    function show(context, url, title) {
        if (!context || !url)
            return null
        if (!popup)
            popup = Qt.createComponent("VideoPlayerPopup.qml")
        const window = context.Window.window
        const view = popup.createObject(window ? window.contentItem : context, { url: String(url), title: title || "" })
        if (!view) {
            console.warn("VideoPlayerOverlay: cannot open:", popup.errorString())
            return null
        }
        view.closed.connect(() => {
            // Throws when the popup goes with its window, which already destroys it.
            try { view.destroy() } catch (error) {}
        })
        view.open()
        return view
    }
}
