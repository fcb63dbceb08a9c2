import QtQuick
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Translate

// What a person does with one past conversation: a tap opens it, a swipe from the end deletes it, a swipe the
// other way or a short one does nothing; an untitled one keeps its empty line and a saved one says so.
Item {
    id: window
    width: 420
    height: 300

    property int opened: 0
    property int deleted: 0

    Component {
        id: rowOf
        TranslateHistoryRow {
            width: 400
            conversationId: "c1"
            meta: "meta line"
            onOpened: window.opened += 1
            onDeleted: window.deleted += 1
        }
    }

    TestCase {
        name: "TranslateHistoryRows"
        when: windowShown

        function init() {
            window.opened = 0
            window.deleted = 0
        }
        function cleanup() { AppTheme.dark = false }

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
        function makeRow(props) {
            const row = createTemporaryObject(rowOf, window, props)
            verify(row)
            waitForRendering(row)
            return row
        }
        function swipe(row, dx) {
            const y = row.height / 2
            const startX = dx < 0 ? row.width - 20 : 20
            mousePress(row, startX, y)
            const steps = 12
            for (let i = 1; i <= steps; ++i)
                mouseMove(row, startX + dx * i / steps, y)
            mouseRelease(row, startX + dx, y)
        }

        function test_swipes_data() {
            return [
                { tag: "end to start, far", dx: -250, deletes: 1 },
                { tag: "end to start, short", dx: -60, deletes: 0 },
                { tag: "start to end", dx: 300, deletes: 0 },
            ]
        }
        function test_swipes(data) {
            const row = makeRow({ title: "Hello" })
            swipe(row, data.dx)
            compare(window.deleted, data.deletes)
            compare(window.opened, 0)
            tryCompare(findNamed(row, "historyRowCard"), "x", 0)
        }

        function test_dragRevealsTheDeleteBackgroundOnlyLeftwards() {
            const row = makeRow({ title: "Hello" })
            const y = row.height / 2
            mousePress(row, 300, y)
            for (let i = 1; i <= 10; ++i)
                mouseMove(row, 300 - i * 10, y)
            verify(findNamed(row, "historyRowCard").x < 0)
            verify(findNamed(row, "deleteBackground").visible)
            mouseRelease(row, 200, y)
            mousePress(row, 50, y)
            for (let j = 1; j <= 10; ++j)
                mouseMove(row, 50 + j * 10, y)
            compare(findNamed(row, "historyRowCard").x, 0)
            verify(!findNamed(row, "deleteBackground").visible)
            mouseRelease(row, 150, y)
        }

        function test_aTapOpens() {
            const row = makeRow({ title: "Hello" })
            mouseClick(row, row.width / 2, row.height / 2)
            compare(window.opened, 1)
            compare(window.deleted, 0)
        }

        function test_titleAndPill_data() {
            return [
                { tag: "untitled, light", title: "", saved: false, dark: false },
                { tag: "saved, dark", title: "<b>Station</b>", saved: true, dark: true },
            ]
        }
        function test_titleAndPill(data) {
            AppTheme.dark = data.dark
            const row = makeRow({ title: data.title, savedAsNote: data.saved })
            const title = findNamed(row, "historyRowTitle")
            compare(title.text, data.title)
            compare(title.textFormat, Text.PlainText)
            verify(title.height > 10)
            compare(findNamed(row, "savedAsNotePill").visible, data.saved)
            verify(Qt.colorEqual(findNamed(row, "historyRowCard").color, AppTheme.translate.card))
        }
    }
}
