import QtQuick
import QtTest
import Corvella.NotesList
import NotesListTest
import Corvella.Widgets

// The notes screen as a person sees it, over sample notes: empty states, day headers, the header's forms,
// local search and the pane beside the list.
Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: screenComponent
        NotesScreen {
            width: root.width
            height: root.height
        }
    }

    function note(id, daysAgo, title, transcript, folderId) {
        const item = { id: id, daysAgo: daysAgo, minutesAgo: 0, title: title, transcript: transcript || "" }
        if (folderId)
            item.folderId = folderId
        return item
    }

    readonly property var folders: [{ id: "f1", name: "Work", color: "amber", icon: "briefcase" }]

    TestCase {
        name: "NotesScreen"
        when: windowShown

        function initTestCase() {
            // Made before any card, so that the cards find their audio store.
            verify(NotesListDriver)
        }

        function makeScreen(width, sample) {
            const screen = createTemporaryObject(screenComponent, root, { windowWidth: width, width: width })
            verify(screen)
            screen.model.showSample(sample)
            return screen
        }

        function test_emptyStates_data() {
            return [
                { tag: "library", sample: { notes: [] }, name: "notesEmpty_library", title: "" },
                { tag: "unfiled with every note in a folder",
                  sample: { notes: [note("n1", 0, "A", "", "f1")], folders: root.folders, folder: "__unfiled__" },
                  name: "notesEmpty_unfiled", title: "Every note is in a folder" },
                { tag: "empty folder", sample: { notes: [], folders: root.folders, folder: "f1" },
                  name: "notesEmpty_folder", title: "No notes in Work yet" },
                { tag: "folder offline from cache",
                  sample: { notes: [], folders: root.folders, folder: "f1", window: { loaded: true, fromCache: true } },
                  name: "notesEmpty_offlineFolder", title: "Can't load this folder while offline" },
                { tag: "folder failed", sample: { notes: [], folders: root.folders, folder: "f1", window: { loaded: true, failed: true } },
                  name: "notesEmpty_failedFolder", title: "Failed to load notes" },
            ]
        }

        function test_emptyStates(data) {
            const screen = makeScreen(390, data.sample)
            const empty = findChild(screen, data.name)
            verify(empty, "no " + data.name)
            verify(empty.visible)
            if (data.title.length > 0)
                compare(findChild(empty, "notesEmptyTitle").text, data.title)
        }

        function test_showAllLeavesTheFolder() {
            const screen = makeScreen(390, { notes: [note("n1", 0, "A")], folders: root.folders, folder: "__unfiled__" })
            screen.model.setFolderFilter(null)
            tryCompare(screen.model, "body", "list")
        }

        function test_sectionHeaderHeights_data() {
            return [
                { tag: "1.0", scale: 1.0, pending: 0, first: 40 },
                { tag: "1.0 with sync chip", scale: 1.0, pending: 3, first: 44 },
                { tag: "1.4", scale: 1.4, pending: 3, first: 56 },
            ]
        }

        function test_sectionHeaderHeights(data) {
            const screen = makeScreen(390, { notes: [note("n1", 0, "Today's"), note("n2", 1, "Yesterday's")], pending: data.pending })
            screen.model.textScale = data.scale
            const list = findChild(screen, "notesDayList")
            verify(list)
            tryVerify(() => findChild(list, "notesSectionHeader") !== null)
            const headers = []
            const children = list.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].objectName === "notesSectionHeader")
                    headers.push(children[i])
            }
            // Besides the inline headers, the list keeps a copy of the current day's header pinned at the top.
            const sections = {}
            for (const header of headers) {
                sections[header.section] = true
                const first = header.section === screen.model.firstSection
                compare(header.height, first ? data.first : 40 * data.scale, header.section)
                // The inline copy under the pinned one is hidden, and everything in it.
                if (header.visible)
                    compare(findChild(header, "notesSyncChip").visible, first && data.pending > 0)
                compare(findChild(header, "notesSectionLabel").text, first ? "Today" : "Yesterday")
            }
            compare(Object.keys(sections).length, 2)
        }

        function test_headerForm_data() {
            return [
                { tag: "599 shows the toggle", width: 599, title: false },
                { tag: "600 shows the title", width: 600, title: true },
            ]
        }

        function test_headerForm(data) {
            const screen = makeScreen(data.width, { notes: [note("n1", 0, "A")] })
            compare(findChild(screen, "notesHeaderTitle").visible, data.title)
            compare(findChild(screen, "notesSegmentToggle").visible, !data.title)
        }

        function test_backClosesTheSearchFirst() {
            const screen = makeScreen(390, { notes: [note("n1", 0, "Budget", "review")] })
            screen.forceActiveFocus()
            mouseClick(findChild(screen, "notesSearchButton"))
            verify(screen.model.searching)
            const field = findChild(screen, "notesSearchField")
            tryVerify(() => field.activeFocus)
            keyClick("b")
            compare(screen.model.query, "b")
            compare(screen.model.body, "search")
            keyClick(Qt.Key_Escape)
            verify(!screen.model.searching)
            compare(screen.model.query, "")
            compare(screen.model.body, "list")
        }

        function test_searchResults() {
            const screen = makeScreen(390, {
                notes: [note("n1", 0, "Budget", "we review numbers", "f1"), note("n2", 1, "Trip", "budget talk")],
                folders: root.folders, folder: "f1", searching: true, query: "  budget  review "
            })
            compare(screen.model.body, "search")
            const results = findChild(screen, "notesSearchResults")
            verify(results)
            compare(results.count, 1)
            compare(findChild(results, "notesMatchesText").text, "1 match in Work")
            compare(screen.model.escalationText, "Search every note for “budget  review”")
            // Nothing in the folder: a way to every loaded note, the search kept.
            screen.model.query = "trip"
            compare(screen.model.matchesText, "No matches in Work")
            const all = findChild(results, "notesSearchAllFolders")
            verify(all.visible)
            mouseClick(all)
            compare(screen.model.folderKey, undefined)
            compare(screen.model.query, "trip")
            compare(screen.model.matchesText, "1 match on this device")
        }

        // The popup's items hang under the window's content item, not under the screen.
        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_swipeAsksAndCancelBringsTheCardBack() {
            AppToast.overrideStatusForTesting("online")
            const screen = makeScreen(390, { notes: [note("n1", 0, "Keep me")] })
            const row = findChild(screen, "notesRow_n1")
            verify(row)
            // WHEN the card is swiped towards the start
            const y = row.height / 2
            mousePress(row, row.width / 2, y)
            for (let x = row.width / 2 - 10; x > -row.width / 2; x -= 10)
                mouseMove(row, x, y, 5)
            mouseRelease(row, -row.width / 2, y)
            // THEN the deletion is asked first
            let cancel = null
            tryVerify(() => (cancel = findNamed(screen.Window.contentItem, "cancelButton")) !== null && cancel.visible)
            wait(300)
            mouseClick(cancel)
            // AND cancelling brings the card back, nothing deleted
            tryCompare(row, "offset", 0)
            verify(findChild(screen, "notesRow_n1"))
            AppToast.overrideStatusForTesting("")
        }

        function test_selectionHidesTheSyncChipAndStopsSwipes() {
            const screen = makeScreen(390, { notes: [note("n1", 0, "A")], pending: 2 })
            compare(screen.model.pendingSyncCount, 2)
            screen.model.startSelection("n1")
            compare(screen.model.pendingSyncCount, 0)
            const row = findChild(screen, "notesRow_n1")
            mouseDrag(row, row.width / 2, row.height / 2, -row.width * 0.8, 0)
            compare(row.offset, 0)
        }

        function test_selectionHeaderAndToolbar() {
            const screen = makeScreen(390, { notes: [note("n1", 0, "A"), note("n2", 0, "B"), note("n3", 1, "C")] })
            screen.model.startSelection("n2")
            const title = findChild(screen, "notesSelectionTitle")
            tryVerify(() => title.visible)
            compare(title.text, "1 selected")
            const toolbar = findChild(screen, "notesSelectToolbar")
            verify(toolbar.visible)
            const selectAll = findChild(screen, "notesSelectAll")
            compare(selectAll.contentItem.text, "Select all")

            // Select all adds every shown note after the one already picked.
            mouseClick(selectAll)
            compare(title.text, "3 selected")
            compare(screen.model.selectedIds, ["n2", "n1", "n3"])
            compare(selectAll.contentItem.text, "Deselect all")

            // Deselect all empties it; selection mode stays with Move and Delete unusable.
            mouseClick(selectAll)
            compare(title.text, "0 selected")
            verify(screen.model.selecting)
            verify(!toolbar.enabledNow)
            const deleteButton = findChild(screen, "notesSelectDelete")
            mouseClick(deleteButton)
            wait(100)
            verify(findNamed(screen.Window.contentItem, "confirmButton") === null, "Delete asked with nothing selected")

            mouseClick(findChild(screen, "notesSelectionDone"))
            verify(!screen.model.selecting)
            verify(!toolbar.visible)
        }

        function test_pane_data() {
            return [
                { tag: "1200 shows the newest beside", width: 1200, pane: true },
                { tag: "1199 has no pane", width: 1199, pane: false },
            ]
        }

        function test_pane(data) {
            const screen = makeScreen(data.width, { notes: [note("old", 2, "Old"), note("new", 0, "New")] })
            const pane = findChild(screen, "notesPane")
            compare(pane.visible, data.pane)
            compare(screen.model.paneNoteId, data.pane ? "new" : "")
            if (data.pane) {
                tryVerify(() => findChild(pane, "notesPanePage_new") !== null)
                screen.model.openNote("old")
                tryVerify(() => findChild(pane, "notesPanePage_old") !== null)
            }
        }
    }
}
