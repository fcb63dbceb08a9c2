import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.ImageProcessing
import PhotoTest

// What a person sees and taps while photos become a note: the working step with Cancel, and the error step
// whose buttons depend on the failure.
Item {
    id: root
    width: 420
    height: 860

    SnackBarHost { id: host; anchors.fill: parent; z: 10 }

    Component {
        id: screenComponent
        ImageProcessingScreen { anchors.fill: parent }
    }

    TestCase {
        name: "ImageProcessing"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function showing(item) {
            for (let node = item; node; node = node.parent)
                if (!node.visible)
                    return false
            return true
        }
        function open(how, pages) {
            PhotoDriver.reset()
            PhotoDriver.runEnds(how)
            const screen = createTemporaryObject(screenComponent, root, { photos: PhotoDriver.photos(pages), language: "ORIGINAL" })
            waitForRendering(screen)
            return screen
        }
        function tapDialogButton(name) {
            let button = null
            tryVerify(() => (button = find(root.Window.contentItem, name)) !== null && button.visible)
            tryVerify(() => {
                for (let p = button; p; p = p.parent)
                    if (p.scale !== 1 || p.opacity !== 1)
                        return false
                return true
            })
            mouseClick(button)
        }

        function test_readingShowsTheStep() {
            const screen = open("hold", 3)
            tryCompare(find(screen, "headline"), "text", "Reading 3 photos")
            compare(find(screen, "stepCounter").text, "Step 1 of 3")
            compare(find(screen, "elapsed").text, "0:00")
        }

        function test_cancelWhileReading_data() {
            return [
                { tag: "kept working", button: "cancelButton", leaves: 0 },
                { tag: "cancelled", button: "confirmButton", leaves: 1 },
            ]
        }
        function test_cancelWhileReading(data) {
            const screen = open("hold", 1)
            tryCompare(screen.controller, "step", "reading")
            mouseClick(find(screen, "cancelButton"))
            tapDialogButton(data.button)
            tryCompare(PhotoDriver, "leaves", data.leaves)
            compare(PhotoDriver.leftTo, "")
        }

        function test_errorButtonsByKind_data() {
            return [
                { tag: "no text", how: "noText", title: "No text found in the photo", retry: false },
                { tag: "time-out", how: "timeout", title: "This took too long", retry: true },
            ]
        }
        function test_errorButtonsByKind(data) {
            const screen = open(data.how, 1)
            tryCompare(screen.controller, "step", "error")
            compare(find(screen, "errorTitle").text, data.title)
            compare(showing(find(screen, "retryButton")), data.retry)
            compare(showing(find(screen, "editPhotosTextButton")), data.retry)
            compare(showing(find(screen, "editPhotosButton")), !data.retry)
            verify(showing(find(screen, "goBackButton")))
            mouseClick(find(screen, data.retry ? "editPhotosTextButton" : "editPhotosButton"))
            compare(PhotoDriver.edits, 1)
        }

        function test_goBackFromAnError() {
            const screen = open("timeout", 1)
            tryCompare(screen.controller, "step", "error")
            mouseClick(find(screen, "goBackButton"))
            compare(PhotoDriver.leaves, 1)
            compare(PhotoDriver.leftTo, "")
        }

        function test_doneOpensTheNote() {
            const screen = open("done", 1)
            tryCompare(PhotoDriver, "leaves", 1)
            compare(PhotoDriver.leftTo, "/note/n1?fresh=1")
        }
    }
}
