pragma Singleton
import QtQuick

// Opens images full screen: `MediaLightbox.show(context, urls, { captions, initialIndex })`. Nothing opens
// for an empty list; the viewer opens on initialIndex kept within the list, over the context's window, and
// this returns at once.
QtObject {
    id: root

    property Component viewer: null

    function show(context, urls, options) {
        const list = urls ? Array.from(urls, url => String(url)) : []
        if (!context || list.length === 0)
            return null
        const o = options || {}
        if (!viewer)
            viewer = Qt.createComponent("MediaLightboxView.qml")
        const view = viewer.createObject(context.Window.window ? context.Window.window.contentItem : context, {
            urls: list,
            captions: o.captions ? Array.from(o.captions, caption => caption === undefined ? null : caption) : [],
            initialIndex: o.initialIndex === undefined ? 0 : Math.trunc(o.initialIndex)
        })
        if (!view) {
            console.warn("MediaLightbox: cannot open:", viewer.errorString())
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
