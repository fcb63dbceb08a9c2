import QtQuick
import QtQuick.Controls.impl
import QtQuick.Window
import Corvella.NetworkImages
import Corvella.Widgets

// One image of the viewer, fitted to the screen, in its own zoom and pan between 1 and 5. A pinch on a
// touchpad zooms about the fingers, a drag pans while zoomed, a double click zooms 2.5 times about the point
// (or back out), and a single click asks to close, which the viewer refuses while zoomed.
Item {
    id: root

    property string url: ""
    property int page: 0
    property MediaLightboxState lightbox: null
    // The transform shown; the lightbox keeps it when a gesture ends.
    property real zoom: 1
    property real panX: 0
    property real panY: 0

    signal closeRequested()

    clip: true

    function takeTransform() {
        const t = lightbox ? lightbox.pageTransform(page) : { scale: 1, x: 0, y: 0 }
        zoom = t.scale
        panX = t.x
        panY = t.y
    }
    function keepTransform() {
        if (lightbox)
            lightbox.setPageTransform(page, zoom, panX, panY)
    }

    Component.onCompleted: takeTransform()

    Connections {
        target: root.lightbox
        function onTransformChanged(changed) {
            if (changed === root.page)
                root.takeTransform()
        }
    }

    Item {
        id: content
        objectName: "lightboxZoomArea"
        width: root.width
        height: root.height
        transformOrigin: Item.TopLeft
        scale: root.zoom
        x: root.panX
        y: root.panY

        Image {
            id: image
            objectName: "lightboxImage"
            anchors.fill: parent
            source: MediaAddress.checked(root.url)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
            sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
        }
    }

    Spinner {
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: image.status === Image.Loading
        running: visible
        color: MediaViewerLook.spinner
    }

    IconImage {
        objectName: "lightboxFailed"
        anchors.centerIn: parent
        width: 48
        height: 48
        visible: image.status === Image.Error || (root.url !== "" && image.source.toString() === "")
        source: Qt.resolvedUrl("icons/broken-image.svg")
        sourceSize.width: width * Screen.devicePixelRatio
        sourceSize.height: height * Screen.devicePixelRatio
        color: MediaViewerLook.failedMark
    }

    PinchHandler {
        id: pinch
        target: null
        property real startZoom: 1
        property real startX: 0
        property real startY: 0
        onActiveChanged: {
            if (active) {
                startZoom = root.zoom
                startX = root.panX
                startY = root.panY
            } else {
                root.keepTransform()
            }
        }
        onActiveScaleChanged: {
            if (!active)
                return
            const next = Math.max(1, Math.min(5, startZoom * activeScale))
            const c = centroid.position
            root.zoom = next
            root.panX = c.x - (c.x - startX) * next / startZoom
            root.panY = c.y - (c.y - startY) * next / startZoom
        }
    }

    DragHandler {
        id: pan
        target: null
        enabled: root.lightbox ? root.lightbox.zoomed : false
        property real startX: 0
        property real startY: 0
        onActiveChanged: {
            if (active) {
                startX = root.panX
                startY = root.panY
            } else {
                root.keepTransform()
            }
        }
        onTranslationChanged: {
            if (!active)
                return
            root.panX = startX + translation.x
            root.panY = startY + translation.y
        }
    }

    // A click waits for the double-click interval, so that the first click of a double click does not close;
    // a second click within it, near the first, is the double click.
    Timer {
        id: singleClick
        property point at: Qt.point(0, 0)
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: {
            if (root.lightbox && root.lightbox.tapCloses())
                root.closeRequested()
        }
    }
    TapHandler {
        objectName: "lightboxTap"
        onTapped: (eventPoint, button) => {
            const p = eventPoint.position
            if (singleClick.running && Math.abs(p.x - singleClick.at.x) < 24 && Math.abs(p.y - singleClick.at.y) < 24) {
                singleClick.stop()
                if (root.lightbox)
                    root.lightbox.doubleTap(root.page, singleClick.at.x, singleClick.at.y)
                return
            }
            singleClick.at = Qt.point(p.x, p.y)
            singleClick.restart()
        }
    }
}
