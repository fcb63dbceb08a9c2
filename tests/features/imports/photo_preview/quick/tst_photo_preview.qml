import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.PhotoPreview
import PhotoTest

// What a person does on the photo preview: look at one page, or order, turn, remove and add pages, and leave
// with or without a question.
Item {
    id: root
    width: 420
    height: 860

    SnackBarHost { id: host; anchors.fill: parent; z: 10 }

    Component {
        id: screenComponent
        PhotoPreviewScreen { anchors.fill: parent }
    }

    TestCase {
        name: "PhotoPreview"
        when: windowShown

        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const lists = [item.children, item.contentItem && item.contentItem !== item ? [item.contentItem] : []]
            for (const list of lists)
                for (let i = 0; i < list.length; ++i) {
                    const found = find(list[i], name)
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
        function open(pages, limit) {
            PhotoDriver.reset()
            const screen = createTemporaryObject(screenComponent, root, { photos: PhotoDriver.photos(pages) })
            screen.model.limit = limit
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

        function test_singlePhotoMode() {
            const screen = open(1, 1)
            compare(find(screen, "previewTitle").text, "Preview")
            verify(!showing(find(screen, "pageStrip")))
            verify(showing(find(screen, "chooseDifferentButton")))
            verify(!showing(find(screen, "addPanel")))
            compare(screen.model.transcribeLabel, "Transcribe")
        }

        function test_dragFirstPageToTheEnd() {
            const screen = open(3, 5)
            compare(find(screen, "previewTitle").text, "3 photos")
            const thumb = find(screen, "pageThumb_0")
            verify(thumb)
            // Pressed and moved past the last page: no long press needed.
            mousePress(thumb, 30, 40)
            for (let x = 40; x <= 30 + 3 * 86; x += 20)
                mouseMove(thumb, x, 40)
            mouseMove(thumb, 30 + 3 * 86, 40)
            mouseRelease(thumb, 30 + 3 * 86, 40)
            compare(PhotoDriver.describe(screen.model.photos), "page-1:0,page-2:0,page-0:0")
            compare(screen.model.selectedIndex, 2)
        }

        function test_rotateTurnsTheSelectedPage() {
            const screen = open(2, 5)
            mouseClick(find(screen, "pageThumb_1"))
            compare(screen.model.selectedIndex, 1)
            const turns = []
            for (let i = 0; i < 4; ++i) {
                mouseClick(find(screen, "rotateButton"))
                turns.push(screen.model.selectedTurns)
            }
            compare(turns, [1, 2, 3, 0])
            mouseClick(find(screen, "rotateButton"))
            compare(PhotoDriver.describe(screen.model.photos), "page-0:0,page-1:1")
        }

        function test_removeAndTheAddControls() {
            const screen = open(5, 5)
            // At the limit there is nothing to add.
            verify(!showing(find(screen, "addPanel")))
            mouseClick(find(screen, "removePage_4"))
            compare(screen.model.count, 4)
            compare(screen.model.selectedIndex, 0)
            tryVerify(() => showing(find(screen, "addPanel")))
            compare(find(screen, "addPanelTitle").text, "Add more photos — up to 1 more")
        }

        function test_removingTheOnlyPageCloses() {
            const screen = open(1, 5)
            mouseClick(find(screen, "removePage_0"))
            compare(PhotoDriver.closes, 1)
            compare(screen.model.count, 1)
        }

        function test_discardAsksForTwoOrMore_data() {
            return [
                { tag: "kept", button: "cancelButton", closes: 0 },
                { tag: "discarded", button: "confirmButton", closes: 1 },
            ]
        }
        function test_discardAsksForTwoOrMore(data) {
            const screen = open(2, 5)
            mouseClick(find(screen, "closeButton"))
            compare(PhotoDriver.closes, 0)
            tapDialogButton(data.button)
            tryCompare(PhotoDriver, "closes", data.closes)
        }

        function test_oneDiscardsAtOnce() {
            const screen = open(1, 1)
            mouseClick(find(screen, "closeButton"))
            compare(PhotoDriver.closes, 1)
        }

        function test_transcribeHandsOnThePagesAndChoices() {
            const screen = open(2, 5)
            mouseClick(find(screen, "rotateButton"))
            mouseClick(find(screen, "transcribeButton"))
            compare(PhotoDriver.describe(PhotoDriver.continued.photos), "page-0:1,page-1:0")
            compare(PhotoDriver.continued.source, "gallery")
            compare(PhotoDriver.continued.language, "ORIGINAL")
            // Keep original is the default style: the language tile is locked.
            compare(screen.model.languageLabel, "Original")
            verify(screen.model.languageLocked)
        }
    }
}
