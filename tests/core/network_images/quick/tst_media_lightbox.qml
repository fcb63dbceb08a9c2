import QtQuick
import QtTest
import Corvella.NetworkImages

// The image viewer as a person uses it: where it opens, the counter and captions, double-click zoom about
// the point, and no paging or closing while zoomed.
Item {
    id: scene
    width: 800
    height: 600

    property var opened: null

    function openOn(urls, options) {
        opened = MediaLightbox.show(scene, urls, options)
        return opened
    }

    TestCase {
        name: "MediaLightbox"
        when: windowShown

        function cleanup() {
            if (scene.opened) {
                scene.opened.close()
                tryVerify(() => !scene.opened || !scene.opened.visible)
                scene.opened = null
            }
        }

        function content() { return findChild(scene.opened.contentItem, "lightboxPager") }

        function test_emptyListOpensNothing() {
            compare(scene.openOn([], {}), null)
        }

        function test_opensOnTheClampedImage_data() {
            return [
                { tag: "past the end", index: 9, expected: 2 },
                { tag: "negative", index: -3, expected: 0 },
                { tag: "within", index: 1, expected: 1 },
            ]
        }
        function test_opensOnTheClampedImage(data) {
            const view = scene.openOn(["https://127.0.0.1:1/1.png", "https://127.0.0.1:1/2.png", "https://127.0.0.1:1/3.png"],
                                      { initialIndex: data.index })
            tryVerify(() => view.opened)
            compare(view.state.currentIndex, data.expected)
            compare(content().currentIndex, data.expected)
            compare(findChild(view.contentItem, "lightboxCounter").text, (data.expected + 1) + " / 3")
        }

        function test_oneImageHasNoCounter() {
            const view = scene.openOn(["https://127.0.0.1:1/1.png"], {})
            tryVerify(() => view.opened)
            verify(!findChild(view.contentItem, "lightboxCounter").visible)
        }

        function test_captionsShortOfTheImagesShowNone() {
            const view = scene.openOn(["https://127.0.0.1:1/1.png", "https://127.0.0.1:1/2.png"],
                                      { captions: ["Whiteboard after the meeting"] })
            tryVerify(() => view.opened)
            const caption = findChild(view.contentItem, "lightboxCaption")
            compare(caption.text, "Whiteboard after the meeting")
            verify(caption.visible)
            view.state.currentIndex = 1
            verify(!caption.visible)
        }

        function test_refusedSchemesShowTheBrokenImage() {
            const view = scene.openOn(["file:///etc/hosts"], {})
            tryVerify(() => view.opened)
            tryVerify(() => findChild(view.contentItem, "lightboxFailed").visible)
        }

        function test_doubleClickZoomsAboutThePointAndHoldsTheViewer() {
            const view = scene.openOn(["https://127.0.0.1:1/1.png", "https://127.0.0.1:1/2.png"], {})
            tryVerify(() => view.opened)
            const pager = content()
            waitForRendering(pager)

            // A double click at (200, 150) zooms 2.5 times and keeps that point where it was.
            mouseDoubleClickSequence(pager, 200, 150)
            tryVerify(() => view.state.zoomed)
            const t = view.state.pageTransform(0)
            compare(t.scale, 2.5)
            compare(t.x, -1.5 * 200)
            compare(t.y, -1.5 * 150)
            compare(200 * t.scale + t.x, 200)
            verify(!pager.interactive)

            // Zoomed, a single click does not close.
            mouseClick(pager, 400, 300)
            wait(Qt.styleHints.mouseDoubleClickInterval + 100)
            verify(view.visible)
            compare(view.state.currentIndex, 0)

            // A double click zooms back out; then a single click closes.
            mouseDoubleClickSequence(pager, 400, 300)
            tryVerify(() => !view.state.zoomed)
            verify(pager.interactive)
            mouseClick(pager, 400, 300)
            tryVerify(() => !view.visible)
        }

        function test_turningThePageEndsTheZoomState() {
            const view = scene.openOn(["https://127.0.0.1:1/1.png", "https://127.0.0.1:1/2.png"], {})
            tryVerify(() => view.opened)
            view.state.doubleTap(0, 100, 100)
            verify(view.state.zoomed)
            view.state.currentIndex = 1
            verify(!view.state.zoomed)
            // The first page keeps its zoom while the viewer is open.
            compare(view.state.pageTransform(0).scale, 2.5)
        }
    }
}
