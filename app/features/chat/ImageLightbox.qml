pragma Singleton
import QtQuick

// Opens an answer's images full screen: `ImageLightbox.show(context, images, index)` over the context's
// window, on the image at `index` kept within the list. Nothing opens for an empty list.
QtObject {
    property Component viewer: null

    function show(context, images, index) {
        const list = images ? Array.from(images) : []
        if (!context || list.length === 0)
            return null
        if (!viewer)
            viewer = Qt.createComponent("ImageLightboxView.qml")
        const start = Math.max(0, Math.min(list.length - 1, Math.trunc(index || 0)))
        const view = viewer.createObject(context.Window.window ? context.Window.window.contentItem : context,
                                         { images: list, currentIndex: start })
        if (!view) {
            console.warn("ImageLightbox: cannot open:", viewer.errorString())
            return null
        }
        view.closed.connect(() => {
            // Throws when the viewer goes with its window, which already destroys it.
            try { view.destroy() } catch (error) {}
        })
        view.open()
        return view
    }
}
