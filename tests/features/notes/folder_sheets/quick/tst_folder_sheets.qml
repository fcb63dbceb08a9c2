import QtQuick
import QtTest
import Corvella.FolderSheets
import FolderSheetsTest

// What a person does with the folder sheets, against the stand-in backend: choosing a filter, and leading
// on from the filter sheet to a new folder.
Item {
    id: window
    width: 420
    height: 820

    property var filterResult: "unset"

    // A note card under the sheets: it opens on a tap.
    Rectangle {
        id: cardBehind
        z: -1
        anchors.fill: parent
        property int opened: 0
        TapHandler { onTapped: cardBehind.opened++ }
    }

    TestCase {
        name: "FolderSheets"
        when: windowShown

        readonly property Item root: window.Window.contentItem

        function initTestCase() {
            verify(FolderSheetsDriver.signedIn, "the stand-in backend did not sign the test user in")
        }

        function init() {
            FolderSheetsDriver.clearFolders()
            window.filterResult = "unset"
        }

        function cleanup() {
            // Whatever sheet a failed test left open goes before the next test.
            for (let i = 0; i < 3 && (findNamed(root, "sheetTitle") || findNamed(root, "nameField")); ++i) {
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

        function openFilter(currentKey) {
            FolderFilterSheet.show(window, currentKey).then(value => window.filterResult = value)
            waitFor("filterRow_allNotes")
            wait(250)
        }

        function test_choosingAFolderReturnsItsFilter_data() {
            return [
                { tag: "from all notes", current: null, checked: "filterRow_allNotes" },
                { tag: "from unfiled", current: "__unfiled__", checked: "filterRow_unfiled" },
            ]
        }
        function test_choosingAFolderReturnsItsFilter(data) {
            // GIVEN two folders on the server, "Work" holding no notes
            const work = FolderSheetsDriver.storeFolder("Work", "amber", "briefcase", 1)
            FolderSheetsDriver.storeFolder("Home", "sky", "heart", 2)
            openFilter(data.current)

            // THEN the folders show with the server's counts ("Work" 0), and the current filter is checked
            tryVerify(() => findText(findNamed(root, "filterRow_" + work), "0"), 5000,
                      "Work never showed with the server's count")
            waitFor("manageRow")
            verify(findNamed(root, "newFolderRow") === null)
            verify(findNamed(findNamed(root, "filterRow_" + work), "checkMark") === null)
            verify(findNamed(findNamed(root, data.checked), "checkMark") !== null)

            // WHEN Work is chosen
            mouseClick(findNamed(root, "filterRow_" + work))
            tryVerify(() => window.filterResult !== "unset")
            compare(window.filterResult.folderId, work)
        }

        function findText(item, text) {
            if (!item)
                return false
            if (item.text === text && item.visible)
                return true
            for (let i = 0; i < item.children.length; ++i)
                if (findText(item.children[i], text))
                    return true
            return false
        }

        function test_newFolderClosesTheFilterFirstAndIsNotChosen() {
            // GIVEN the filter sheet of a user without folders
            openFilter(null)
            waitFor("emptyHint")
            verify(findNamed(root, "filterRow_unfiled") === null)
            const newFolder = waitFor("newFolderRow")

            // WHEN "New folder" is tapped
            mouseClick(newFolder)

            // THEN the filter sheet has gone by the time the edit sheet is there, and chose no filter
            const field = waitFor("nameField")
            verify(findNamed(root, "filterRow_allNotes") === null)
            tryCompare(window, "filterResult", null)

            // AND a folder made there is stored, while the filter stays as it was
            wait(250)
            mouseClick(field)
            for (const letter of "Work")
                keyClick(letter)
            keyClick(Qt.Key_Return)
            tryVerify(() => findNamed(root, "nameField") === null, 5000, "the edit sheet did not close after saving")
            tryCompare(FolderSheetsDriver.storedFolders(), "length", 1)
            compare(FolderSheetsDriver.storedFolders()[0].name, "Work")
            compare(window.filterResult, null)
        }

        function findSwatches(item, found) {
            if (item.hasOwnProperty("tint") && item.hasOwnProperty("chosen") && item.hasOwnProperty("label")
                    && item.Accessible.checkable)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                findSwatches(item.children[i], found)
            return found
        }

        function test_aSwatchTapStaysInTheSheet() {
            // GIVEN the edit sheet open over a note card
            FolderEditSheet.show(window, null)
            waitFor("nameField")
            wait(250)
            cardBehind.opened = 0
            const swatches = findSwatches(root, [])
            verify(swatches.length > 1)
            const other = swatches.find(swatch => !swatch.chosen)
            // WHEN a person taps another colour
            mouseClick(other)
            // THEN the colour is chosen and the card under the sheet does not open
            tryVerify(() => other.chosen)
            wait(100)
            compare(cardBehind.opened, 0)
            mouseClick(waitFor("closeButton"))
            tryVerify(() => findNamed(root, "nameField") === null)
        }

        function test_editSheetCannotSaveAnEmptyName() {
            let result = "unset"
            FolderEditSheet.show(window, null).then(value => result = value)
            const field = waitFor("nameField")
            tryVerify(() => field.activeFocus, 2000, "a new folder's name field did not take the focus")
            const save = waitFor("saveButton")
            verify(!save.enabled)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            wait(100)
            verify(findNamed(root, "nameField") !== null)
            compare(findNamed(root, "previewName").text, "New folder")
            mouseClick(waitFor("closeButton"))
            tryVerify(() => result === null)
            compare(FolderSheetsDriver.storedFolders().length, 0)
        }
    
        function test_aSaveInProgressKeepsTheSheetOpen() {
            let result = "unset"
            FolderEditSheet.show(window, null).then(value => result = value)
            const field = waitFor("nameField")
            tryVerify(() => field.activeFocus)
            for (const letter of "Trip")
                keyClick(letter)
            verify(FolderSheetsDriver.delayNextFolderWrite(1500))

            // WHEN the save is running
            keyClick(Qt.Key_Return)
            tryVerify(() => !waitFor("closeButton").enabled)
            verify(field.readOnly)

            // THEN neither Escape nor a tap outside closes the sheet
            keyClick(Qt.Key_Escape)
            mouseClick(window, 10, 10)
            wait(200)
            verify(findNamed(root, "nameField") !== null)
            compare(result, "unset")

            // AND once stored, the sheet closes with the new folder
            tryVerify(() => result !== "unset", 5000)
            compare(result.name, "Trip")
            compare(result.color, "slate")
            compare(result.icon, "folder")
            compare(FolderSheetsDriver.storedFolders()[0].id, result.id)
        }

        function test_renameChangesTheExistingFolder() {
            // GIVEN a folder stored without a colour or icon
            const id = FolderSheetsDriver.storeFolder("Work", "", "", 1)
            const existing = FolderSheetsDriver.storedFolders()[0]
            let result = "unset"
            FolderEditSheet.show(window, { id: id, name: existing.name, color: existing.color, icon: existing.icon,
                                           sortOrder: existing.sort_order, createdAt: existing.created_at })
                .then(value => result = value)
            const field = waitFor("nameField")
            compare(field.text, "Work")
            compare(waitFor("saveButton").text, "Save")
            wait(250)
            verify(!field.activeFocus)

            // WHEN it is renamed
            mouseClick(field)
            keyClick(Qt.Key_End)
            for (const letter of " files")
                keyClick(letter)
            mouseClick(waitFor("saveButton"))

            // THEN the sheet returns the same folder with the new name, slate and the plain icon, as stored
            tryVerify(() => result !== "unset", 5000)
            compare(result.id, id)
            compare(result.name, "Work files")
            compare(result.color, "slate")
            compare(result.icon, "folder")
            tryVerify(() => FolderSheetsDriver.storedFolders()[0].name === "Work files", 5000)
        }
    }
}
