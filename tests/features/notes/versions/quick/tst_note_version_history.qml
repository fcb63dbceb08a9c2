import QtQuick
import QtTest
import NoteVersionsTest
import Corvella.NoteVersions
import Corvella.Widgets

// A note's version history as a person meets it: no entry while there are no versions; the entry with the
// count and the newest date; the sheet listing the versions; and a restore that puts one back, keeps the
// replaced text and says so.
Item {
    id: root
    width: 420
    height: 800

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

    SnackBarHost {
        id: bars
        anchors.fill: parent
        z: 10
    }

    Component {
        id: rowComponent
        NoteVersionHistoryRow {
            width: root.width
        }
    }

    // As the "AI on this note" block holds the entry: the block shows only while the entry has a height.
    Component {
        id: blockComponent
        Column {
            readonly property Item row: versionRow
            visible: versionRow.implicitHeight > 0
            width: root.width
            NoteVersionHistoryRow {
                id: versionRow
                width: root.width
            }
        }
    }

    TestCase {
        name: "NoteVersionHistory"
        when: windowShown

        function test_aNoteWithoutVersionsShowsNoEntry() {
            const row = createTemporaryObject(rowComponent, root, { note: NoteVersionsDriver.note("n-none", "Text.") })
            verify(row)
            wait(50)
            verify(!row.visible)
            compare(row.implicitHeight, 0)
        }

        function test_restoringPutsTheVersionBackAndKeepsTheReplacedText() {
            NoteVersionsDriver.addVersion("v-old", "Old text.", "  Formal ", "2026-03-05T13:27:05Z")
            NoteVersionsDriver.addVersion("v-older", "Older text.", "", "not a date")
            const row = createTemporaryObject(rowComponent, root, { note: NoteVersionsDriver.note("n-two", "Current text.") })
            tryVerify(() => row.visible)
            compare(find(row, "versionHistoryTitle").text, "Version history (2)")

            // WHEN the entry is tapped THEN the sheet lists both, the one without a style as an earlier version
            mouseClick(row)
            let sheet = null
            tryVerify(() => (sheet = find(root.Window.contentItem, "noteVersionHistorySheet")) !== null && sheet.visible)
            const versions = sheet.model.versions
            compare(versions.count, 2)
            compare(versions.get(0).title, "Formal")
            compare(versions.get(1).title, "Earlier version")
            compare(versions.get(1).when, "")

            // WHEN the first is restored
            let restore = null
            tryVerify(() => (restore = find(sheet, "restoreButton")) !== null && restore.visible)
            waitForRendering(sheet)
            mouseClick(restore)

            // THEN the current text is kept first, the version's columns are written, the sheet closes and says so
            tryVerify(() => bars.bar !== null && bars.bar.message === "Previous version restored", 3000)
            compare(NoteVersionsDriver.kept, 1)
            compare(NoteVersionsDriver.writes[NoteVersionsDriver.writes.length - 1],
                    '{"language":"en","refined_text":"Old text.","style_id":null,"style_name":"  Formal "}')
            tryVerify(() => { const open = find(root.Window.contentItem, "noteVersionHistorySheet"); return !open || !open.visible })
            tryCompare(row.model, "count", 3)
        }

        function test_theEntryShowsInABlockThatShowsOnlyForIt() {
            NoteVersionsDriver.addVersion("v-block", "Kept text.", "", "2026-03-05T13:27:05Z")
            const block = createTemporaryObject(blockComponent, root)
            verify(!block.visible)
            block.row.note = NoteVersionsDriver.note("n-block", "Current text.")
            tryVerify(() => block.visible)
            verify(block.row.visible)
            verify(find(block.row, "versionHistoryTitle").text.startsWith("Version history ("))
        }
    }
}
