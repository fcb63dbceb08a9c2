import QtQuick
import QtTest
import AppendTest
import Corvella.NoteAppend
import Corvella.Widgets

// What a person does with the append sheet: cancels before starting, records, tries to leave with back or
// Escape, declines "Append to Note?", pauses, discards and finishes.
Item {
    id: root
    width: 420
    height: 800

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible !== false)
            return item
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function visibleNamed(name) {
        const found = find(root.Window.contentItem, name)
        if (!found)
            return null
        for (let p = found; p; p = p.parent)
            if (!p.visible)
                return null
        return found
    }
    function tapWhenSettled(test, name) {
        let button = null
        test.tryVerify(() => (button = visibleNamed(name)) !== null, 3000, name + " shows")
        test.tryVerify(() => {
            for (let p = button; p; p = p.parent)
                if (p.scale !== 1 || p.opacity !== 1)
                    return false
            return true
        })
        test.mouseClick(button)
    }

    SnackBarHost { anchors.fill: parent; z: 10 }

    TestCase {
        name: "AppendRecordingSheet"
        when: windowShown

        property var closedWith: undefined
        property bool closed: false

        function open(busy) {
            const sheet = AppendDriver.newSheet(busy === true)
            closed = false
            AppendSheets.show(root, sheet).then(result => { closed = true })
            tryVerify(() => visibleNamed("appendTitle") !== null, 3000, "the sheet shows")
            return sheet
        }

        function test_cancelBeforeStartingLeavesAnotherRecordingAlone() {
            const sheet = open(true)
            tapWhenSettled(this, "cancelAppendButton")
            tryVerify(() => closed, 3000, "the sheet closes")
            compare(AppendDriver.discards, 0)
            verify(AppendDriver.otherRecording)
        }

        function test_backEscapeAndADeclinedFinishKeepItRecording() {
            const sheet = open(false)
            AppendDriver.start()
            tryVerify(() => visibleNamed("elapsedLabel") !== null)
            AppendDriver.advance(65 * 60)
            tryCompare(visibleNamed("elapsedLabel"), "text", "65:00")

            // Escape and back do nothing once started
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Back)
            wait(100)
            verify(!closed)
            verify(sheet.started)

            // Declining "Append to Note?" keeps it recording
            tapWhenSettled(this, "finishAction")
            tapWhenSettled(this, "cancelButton")
            wait(300)
            verify(!closed)
            verify(sheet.started)
            compare(AppendDriver.stops, 0)
            compare(visibleNamed("statusLabel").text, "Recording")

            // The take is dropped, so the next test starts without an open sheet.
            sheet.requestCancel()
            tryVerify(() => closed, 3000, "the sheet closes")
        }

        function test_pauseThenDiscard() {
            const sheet = open(false)
            AppendDriver.start()
            tapWhenSettled(this, "pauseAction")
            tryCompare(sheet, "paused", true)
            tryCompare(visibleNamed("statusLabel"), "text", "Paused")
            tapWhenSettled(this, "discardAction")
            tapWhenSettled(this, "confirmButton")
            tryVerify(() => closed, 3000, "the sheet closes")
            compare(AppendDriver.discards, 1)
        }

        function test_confirmedFinishClosesWithTheRecording() {
            const sheet = open(false)
            AppendDriver.start()
            tapWhenSettled(this, "finishAction")
            tapWhenSettled(this, "confirmButton")
            tryVerify(() => closed, 3000, "the sheet closes")
            compare(AppendDriver.stops, 1)
        }
    }
}
