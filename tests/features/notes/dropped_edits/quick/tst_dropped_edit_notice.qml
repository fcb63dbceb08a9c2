import QtQuick
import QtTest
import Corvella.NoteDroppedEdits
import Corvella.Widgets
import SectionsTest

// What a person sees and does with the notice of offline changes that could not be applied: the count, the
// oldest change's text in the sheet, copying it, letting it go with "Got it", and closing the sheet otherwise.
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
    function openSheet(test, notice) {
        test.mouseClick(find(notice, "droppedEditNotice"))
        let sheet = null
        test.tryVerify(() => (sheet = find(root.Window.contentItem, "droppedEditSheet")) !== null && shown(sheet))
        // Let the sheet settle before tapping its buttons.
        test.tryVerify(() => {
            for (let p = sheet; p; p = p.parent)
                if (p.scale !== 1 || p.opacity !== 1)
                    return false
            return true
        })
        return sheet
    }

    SnackBarHost { anchors.fill: parent; z: 10 }

    Component {
        id: noticeComponent
        DroppedEditNotice { width: root.width }
    }

    TestCase {
        id: noticeCase
        name: "DroppedEditNotice"
        when: windowShown

        function initTestCase() {
            verify(SectionsDriver.signedIn, "the stand-in backend did not start")
        }

        function test_noDroppedEditsTakeNoSpace() {
            const note = SectionsDriver.storeNote({})
            const notice = createTemporaryObject(noticeComponent, root, { note: note })
            wait(50)
            verify(!notice.visible)
            compare(notice.height, 0)
        }

        function test_oneChangeIsCountedCopiedAndLetGo() {
            const note = SectionsDriver.storeNote({})
            SectionsDriver.recordDroppedEdit(note.id, "Budget is very tight.")
            const notice = createTemporaryObject(noticeComponent, root, { note: note })
            tryVerify(() => notice.visible)
            compare(find(notice, "droppedEditCount").text, "1 change couldn’t be applied")

            const sheet = openSheet(noticeCase, notice)
            compare(find(sheet, "droppedEditText").text, "Budget is very tight.")
            mouseClick(find(sheet, "copyDroppedEdit"))
            tryVerify(() => showsText(root.Window.contentItem, "Copied"))
            // The sheet stays open after copying.
            verify(shown(find(root.Window.contentItem, "droppedEditSheet")))
            mouseClick(find(sheet, "dismissDroppedEdit"))
            tryVerify(() => !shown(find(root.Window.contentItem, "droppedEditSheet")))
            tryVerify(() => !notice.visible)
        }

        function test_gotItTakesTheOldestOfThreeAndClosingKeepsIt() {
            const note = SectionsDriver.storeNote({})
            SectionsDriver.recordDroppedEdit(note.id, "first")
            SectionsDriver.recordDroppedEdit(note.id, "second")
            SectionsDriver.recordDroppedEdit(note.id, "third")
            const notice = createTemporaryObject(noticeComponent, root, { note: note })
            tryCompare(find(notice, "droppedEditCount"), "text", "3 changes couldn’t be applied")

            // Closing the sheet without "Got it" keeps the change.
            let sheet = openSheet(noticeCase, notice)
            compare(find(sheet, "droppedEditText").text, "first")
            ModalSheets.close(sheet, null)
            tryVerify(() => !shown(find(root.Window.contentItem, "droppedEditSheet")))
            compare(find(notice, "droppedEditCount").text, "3 changes couldn’t be applied")

            // "Got it" lets the oldest go; the next tap shows the next oldest.
            sheet = openSheet(noticeCase, notice)
            mouseClick(find(sheet, "dismissDroppedEdit"))
            tryCompare(find(notice, "droppedEditCount"), "text", "2 changes couldn’t be applied")
            tryVerify(() => !shown(find(root.Window.contentItem, "droppedEditSheet")))
            sheet = openSheet(noticeCase, notice)
            compare(find(sheet, "droppedEditText").text, "second")
            ModalSheets.close(sheet, null)
            tryVerify(() => !shown(find(root.Window.contentItem, "droppedEditSheet")))
        }
    }
}
