import QtQuick
import QtTest
import Corvella.ImportDocument
import Corvella.ImportYouTube
import CaptureTest

// What a person does on the document and YouTube import screens, with the request held until the test ends it.
Item {
    id: window
    width: 420
    height: 820

    Component {
        id: documentScreen
        ImportDocumentScreen { anchors.fill: parent }
    }
    Component {
        id: youtubeScreen
        ImportYouTubeScreen { anchors.fill: parent }
    }

    TestCase {
        name: "CaptureScreens"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function textOf(item) {
            let all = item.text !== undefined ? String(item.text) : ""
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].visible)
                    all += " " + textOf(item.children[i])
            }
            return all
        }

        function openDocument() {
            CaptureDriver.reset()
            const screen = createTemporaryObject(documentScreen, window)
            CaptureDriver.fakeDocument(screen.state)
            return screen
        }

        function openYouTube() {
            CaptureDriver.reset()
            const screen = createTemporaryObject(youtubeScreen, window)
            CaptureDriver.fakeYouTube(screen.state)
            return screen
        }

        function test_documentPickImportAndStopWaiting() {
            const screen = openDocument()
            verify(findNamed(screen, "chooseFileTitle"))
            verify(!findNamed(screen, "importButton").enabled)

            // Picking a file shows its name and size.
            CaptureDriver.setPick(CaptureDriver.writeFile("Budget.XLSX", "12345"))
            mouseClick(findNamed(screen, "documentFileCard"))
            tryVerify(() => findNamed(screen, "pickedName") !== null)
            compare(findNamed(screen, "pickedName").text, "Budget.XLSX")
            compare(findNamed(screen, "pickedSize").text, "5 B")

            // Import waits with a row that can stop the wait.
            mouseClick(findNamed(screen, "importButton"))
            tryCompare(CaptureDriver, "calls", 1)
            compare(CaptureDriver.sent, ["Budget.XLSX|application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"])
            verify(findNamed(screen, "importButton").text.indexOf("Importing") >= 0)
            mouseClick(findNamed(screen, "captureWaitButton"))
            tryVerify(() => findNamed(screen, "stoppedWaitingRow") !== null)
            verify(!findNamed(screen, "importButton").enabled)

            // The note that arrives later is announced and the card is empty again.
            CaptureDriver.release()
            tryCompare(CaptureDriver, "announced", ["Note created|doc-note|View"])
            tryVerify(() => findNamed(screen, "chooseFileTitle") !== null)
            verify(!findNamed(screen, "stoppedWaitingRow"))
            compare(CaptureDriver.opened, [])
        }

        function test_documentRefusals_data() {
            return [
                { tag: "type the import does not take", file: "photo.png", status: 0, title: "This file type isn't supported" },
                { tag: "backend finds no text", file: "scan.pdf", status: 422, title: "No text found in this document" },
            ]
        }
        function test_documentRefusals(data) {
            const screen = openDocument()
            CaptureDriver.setPick(CaptureDriver.writeFile(data.file, "x"))
            CaptureDriver.setFailStatus(data.status)
            mouseClick(findNamed(screen, "documentFileCard"))
            if (data.status !== 0) {
                tryVerify(() => findNamed(screen, "pickedName") !== null)
                mouseClick(findNamed(screen, "importButton"))
                tryCompare(CaptureDriver, "calls", 1)
                CaptureDriver.release()
            }
            tryVerify(() => findNamed(screen, "documentError") !== null)
            verify(textOf(findNamed(screen, "documentError")).indexOf(data.title) >= 0)
        }

        function test_youtubeRefusesAPlaylistWithoutARequest() {
            const screen = openYouTube()
            const field = findNamed(screen, "linkField")
            mouseClick(field)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            const typed = "https://www.youtube.com/playlist?list=PL1"
            for (let i = 0; i < typed.length; ++i)
                keyClick(typed[i])
            tryVerify(() => findNamed(screen, "youtubeError") !== null)
            verify(textOf(findNamed(screen, "youtubeError")).indexOf("That's not a YouTube video link") >= 0)
            verify(!findNamed(screen, "importButton").enabled)
            keyClick(Qt.Key_Return)
            wait(50)
            compare(CaptureDriver.calls, 0)
        }

        function test_youtubePasteAndImport() {
            const screen = openYouTube()
            CaptureDriver.setClipboard("watch https://youtu.be/dQw4w9WgXcQ tonight")
            mouseClick(findNamed(screen, "pasteButton"))
            tryCompare(findNamed(screen, "linkField"), "text", "https://youtu.be/dQw4w9WgXcQ")
            verify(!findNamed(screen, "youtubeError"))

            mouseClick(findNamed(screen, "importButton"))
            tryCompare(CaptureDriver, "calls", 1)
            compare(CaptureDriver.sent, ["https://youtu.be/dQw4w9WgXcQ"])
            verify(findNamed(screen, "importButton").text.indexOf("Fetching transcript") >= 0)
            verify(!findNamed(screen, "linkField").enabled)
            CaptureDriver.release()
            tryCompare(CaptureDriver, "opened", ["video-note -/-"])
        }
    }
}
