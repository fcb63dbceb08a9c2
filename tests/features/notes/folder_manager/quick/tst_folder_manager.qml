import QtQuick
import QtTest
import Corvella.FolderSheets
import Corvella.FolderManager
import FolderSheetsTest

// What a person does with the folder manager and the move sheet, against the stand-in backend.
Item {
    id: window
    width: 420
    height: 820

    property var moveResult: "unset"

    TestCase {
        name: "FolderManager"
        when: windowShown

        readonly property Item root: window.Window.contentItem

        function initTestCase() {
            verify(FolderSheetsDriver.signedIn, "the stand-in backend did not sign the test user in")
        }

        function init() {
            FolderSheetsDriver.clearFaults()
            FolderSheetsDriver.clearFolders()
            window.moveResult = "unset"
        }

        function cleanup() {
            FolderSheetsDriver.clearFaults()
            // Whatever sheet a failed test left open goes before the next test.
            for (let i = 0; i < 4 && (findNamed(root, "sheetTitle") || findNamed(root, "nameField")); ++i) {
                keyClick(Qt.Key_Escape)
                wait(250)
            }
        }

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

        function waitFor(name) {
            let found = null
            tryVerify(() => (found = findNamed(root, name)) !== null, 5000, name + " never showed")
            return found
        }

        function test_whileAMoveRunsNothingElseCanBeTapped() {
            // GIVEN an unfiled note, two folders, and a backend slow to answer note writes
            const work = FolderSheetsDriver.storeFolder("Work", "amber", "briefcase", 1)
            const ideas = FolderSheetsDriver.storeFolder("Ideas", "violet", "idea", 2)
            const note = FolderSheetsDriver.storeNote("")
            FolderSheetsDriver.refreshFolders()
            verify(FolderSheetsDriver.delayNoteWrites(1500))
            MoveToFolderSheet.show(window, note).then(value => window.moveResult = value)
            const workRow = waitFor("moveRow_" + work)
            wait(250)

            // WHEN Work is tapped, and while it moves Ideas, "New folder" and Escape are tried
            mouseClick(workRow)
            keyClick(Qt.Key_Escape)
            mouseClick(findNamed(root, "moveRow_" + ideas))
            mouseClick(findNamed(root, "newFolderRow"))
            mouseClick(findNamed(root, "moveRow_unfiled"))
            wait(200)

            // THEN the sheet stays, no edit sheet opened, and only the move into Work happens
            verify(findNamed(root, "moveToFolderSheet") !== null, "the sheet closed while the move ran")
            verify(findNamed(root, "nameField") === null, "New folder opened while a move ran")
            tryVerify(() => window.moveResult !== "unset", 8000, "the move never finished")
            compare(window.moveResult.folderId, work)
            compare(window.moveResult.folderName, "Work")
            compare(window.moveResult.count, 1)
            compare(FolderSheetsDriver.storedNoteFolder(note), work)
            tryVerify(() => findNamed(root, "moveToFolderSheet") === null)
        }

        function test_cancellingNewFolderLeavesTheSheetIdle() {
            FolderSheetsDriver.storeFolder("Work", "amber", "briefcase", 1)
            const note = FolderSheetsDriver.storeNote("")
            MoveToFolderSheet.show(window, note).then(value => window.moveResult = value)
            mouseClick(waitFor("newFolderRow"))
            waitFor("nameField")
            mouseClick(waitFor("closeButton"))
            tryVerify(() => findNamed(root, "nameField") === null)
            wait(250)
            verify(findNamed(root, "moveToFolderSheet") !== null)
            compare(window.moveResult, "unset")
            compare(FolderSheetsDriver.storedNoteFolder(note), "")
        }

        function test_draggingTheFirstFolderToTheEndSavesTheOrder() {
            // GIVEN three folders in the manager
            const work = FolderSheetsDriver.storeFolder("Work", "amber", "briefcase", 0)
            FolderSheetsDriver.storeFolder("Home", "sky", "heart", 1)
            FolderSheetsDriver.storeFolder("Ideas", "violet", "idea", 2)
            FolderSheetsDriver.refreshFolders()
            FolderManageSheet.show(window)
            const row = waitFor("manageRow_" + work)
            wait(250)

            // WHEN Work is dragged by its handle below the last row
            const handle = findNamed(row, "dragHandle")
            // (In window coordinates: the handle itself moves with the row.)
            const start = handle.mapToItem(root, handle.width / 2, handle.height / 2)
            const distance = row.height * 2 + 10
            mousePress(root, start.x, start.y)
            for (let step = 1; step <= 10; ++step)
                mouseMove(root, start.x, start.y + distance * step / 10)
            mouseRelease(root, start.x, start.y + distance)

            // THEN the backend holds the new order numbered from 0, and the sheet says it was saved
            tryVerify(() => {
                const stored = FolderSheetsDriver.storedFolders()
                return stored.map(f => f.name + ":" + f.sort_order).join(",") === "Home:0,Ideas:1,Work:2"
            }, 5000, "the new order was not stored")
            tryCompare(waitFor("sheetBanner"), "text", "Folder order saved")
        }

        function test_manageInTheFilterSheetOpensTheManager() {
            FolderSheetsDriver.storeFolder("Work", "amber", "briefcase", 1)
            FolderFilterSheet.show(window, null)
            mouseClick(waitFor("manageRow"))
            waitFor("folderManageSheet")
            tryVerify(() => findNamed(root, "filterRow_allNotes") === null)
            // One folder cannot be dragged anywhere.
            compare(waitFor("dragHandle").opacity, 0.4)
        }
    }
}
