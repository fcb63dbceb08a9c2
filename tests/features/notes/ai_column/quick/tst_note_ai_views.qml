import QtQuick
import QtTest
import Corvella.NoteAiActivity
import Corvella.NoteSuggestions

// What a person does with one AI entry and one suggestion: a tap opens the entry, its options menu deletes it,
// the row of the chat already open takes no taps, a picker's row shows a chevron; a suggestion's label from the
// server reads as plain text and a tap runs it.
Item {
    id: root
    width: 600
    height: 600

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

    Component {
        id: rowComponent
        NoteAiActivityRow {
            width: 500
            property int opened: 0
            property int deletes: 0
            openAction: () => opened++
            deleteAction: () => deletes++
        }
    }

    Component {
        id: tileComponent
        SuggestionTile {
            width: 500
            property int taps: 0
            tapAction: () => taps++
        }
    }

    TestCase {
        name: "NoteAiViews"
        when: windowShown

        function entry(extra) {
            return Object.assign({ id: "s1", kind: "chat", kindLabel: "Chat", title: "When do we ship?",
                                   subtitle: "1 message · 1h ago", current: false }, extra || {})
        }

        function test_aTapOpensAndTheOptionsDelete() {
            const row = createTemporaryObject(rowComponent, root, { row: entry() })
            mouseClick(row)
            compare(row.opened, 1)
            const options = find(row, "rowOptions")
            verify(options.visible)
            mouseClick(options)
            let item = null
            tryVerify(() => (item = find(root.Window.contentItem, "deleteItem")) !== null && item.visible)
            mouseClick(item)
            tryCompare(row, "deletes", 1)
            compare(row.opened, 1)
        }

        function test_theCurrentChatTakesNoTaps() {
            const row = createTemporaryObject(rowComponent, root, { row: entry({ current: true }), interactive: false })
            verify(find(row, "currentPill").visible)
            verify(!find(row, "rowOptions").visible)
            mouseClick(row)
            mousePress(row)
            wait(900)
            mouseRelease(row)
            compare(row.opened, 0)
            compare(row.deletes, 0)
        }

        function test_aPickersRowOnlyOpens() {
            const row = createTemporaryObject(rowComponent, root, { row: entry(), interactive: false })
            verify(!find(row, "rowOptions").visible)
            mousePress(row)
            wait(900)
            mouseRelease(row)
            compare(row.deletes, 0)
        }

        function test_aSuggestionReadsAsPlainTextAndRunsOnATap() {
            const tile = createTemporaryObject(tileComponent, root, {
                tile: { label: "<b>Minutes</b>", hint: "", icon: "notes", ticked: false, ask: false, position: 0 }
            })
            const label = find(tile, "tileLabel")
            compare(label.text, "<b>Minutes</b>")
            compare(label.textFormat, Text.PlainText)
            verify(!find(tile, "tileHint").visible)
            mouseClick(tile)
            compare(tile.taps, 1)
        }
    }
}
