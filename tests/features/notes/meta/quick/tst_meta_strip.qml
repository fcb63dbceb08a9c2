import QtQuick
import QtTest
import Corvella.NoteMeta
import Corvella.NoteSummary
import Corvella.Widgets
import SectionsTest

// What a person sees and does in the meta strip above a note's summary: the note's kind, language, folder and
// people; the folder chip opens the move sheet and the people area the people editor.
Item {
    id: root
    width: 420
    height: 900

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function findAll(item, name, into) {
        if (!item)
            return into
        if (item.objectName === name && item.visible)
            into.push(item)
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            findAll(children[i], name, into)
        return into
    }
    // Whether a visible text under the item reads exactly this.
    function showsText(item, text) {
        if (!item || !item.visible)
            return false
        if (item.text === text)
            return true
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            if (showsText(children[i], text))
                return true
        return false
    }
    function shown(item) {
        for (let node = item; node; node = node.parent)
            if (!node.visible)
                return false
        return item !== null
    }

    Component {
        id: stripComponent
        MetaStrip { width: root.width }
    }
    Component {
        id: viewComponent
        NoteSummaryView { width: root.width }
    }

    TestCase {
        name: "MetaStrip"
        when: windowShown

        function initTestCase() {
            verify(SectionsDriver.signedIn, "the stand-in backend did not start")
        }
        function init() {
            SectionsDriver.clearCalls()
        }

        function test_aNoteWithEverythingShowsItsChips() {
            // GIVEN a meeting note spoken in Burmese with English, in a folder, with two people
            const folderId = SectionsDriver.createFolder("Work")
            const note = SectionsDriver.storeNote({ category: "meeting", dominant_language: "Burmese (with English)",
                                                    folder_id: folderId,
                                                    speakers: [{ name: "Ada", role: "Chair" }, { name: "Ben" }] })
            const strip = createTemporaryObject(stripComponent, root, { note: note })

            // THEN it shows the kind, the language, the folder's name and both people
            tryVerify(() => shown(find(strip, "categoryPill")))
            compare(find(strip, "languageMetaChip").label, "Burmese with English")
            tryVerify(() => showsText(find(strip, "folderMetaChip"), "Work"))
            const people = findAll(strip, "speakerChip", [])
            compare(people.length, 2)
            compare(people[0].name, "Ada")
            compare(people[0].role, "Chair")
            verify(shown(find(people[0], "speakerRole")))
            verify(!shown(find(people[1], "speakerRole")))
            verify(!shown(find(strip, "addPeopleButton")))

            // WHEN the folder chip is tapped THEN the move sheet opens on the note
            mouseClick(find(strip, "folderMetaChip"))
            tryVerify(() => shown(find(root.Window.contentItem, "moveToFolderSheet")))
            const sheet = find(root.Window.contentItem, "moveToFolderSheet")
            ModalSheets.close(sheet, null)
            tryVerify(() => !shown(find(root.Window.contentItem, "moveToFolderSheet")))

            // AND tapping the people opens the people editor
            mouseClick(find(strip, "speakersButton"))
            compare(SectionsDriver.calls().length, 1)
            compare(SectionsDriver.calls()[0].kind, "people")
        }

        function test_aBareNoteOffersAFolderAndPeople() {
            const note = SectionsDriver.storeNote({ folder_id: "00000000-0000-4000-8000-00000000abcd" })
            const strip = createTemporaryObject(stripComponent, root, { note: note })
            // A folder id that matches no folder reads "Add to folder"; no language, no category.
            tryVerify(() => showsText(find(strip, "folderMetaChip"), "Add to folder"))
            verify(!shown(find(strip, "languageMetaChip")))
            verify(!shown(find(strip, "categoryPill")))
            verify(shown(find(strip, "addPeopleButton")))
            mouseClick(find(strip, "addPeopleButton"))
            compare(SectionsDriver.calls().length, 1)
            compare(SectionsDriver.calls()[0].kind, "people")
            compare(SectionsDriver.calls()[0].noteId, note.id)
        }

        function test_aLongNameIsCut() {
            const note = SectionsDriver.storeNote({ speakers: [{ name: "Bartholomew Maximilian Fitzgerald-Montgomery the Third", role: "Guest" }] })
            const strip = createTemporaryObject(stripComponent, root, { note: note })
            const name = find(strip, "speakerName")
            tryVerify(() => name !== null && name.width > 0)
            compare(name.width, 200)
            verify(name.truncated)
        }

        function test_theSummaryViewPlacesTheStripAndTheNotice() {
            const note = SectionsDriver.storeNote({ dominant_language: "en" })
            const view = createTemporaryObject(viewComponent, root, { note: note })
            tryVerify(() => shown(find(view, "languageMetaChip")))
            compare(find(view, "languageMetaChip").label, "English")
            // Without dropped edits the notice takes no space.
            verify(!shown(find(view, "droppedEditNotice")))
        }
    }
}
