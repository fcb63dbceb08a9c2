import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Todos

// The add and edit sheet as a person fills it: typing, the priority pills, the due date picked in two
// steps, and Return submitting.
Item {
    id: window
    width: 420
    height: 800

    Component {
        id: sheetComponent
        AddTodoSheet { width: 420 }
    }

    SignalSpy { id: closes; signalName: "closeRequested" }

    TestCase {
        name: "AddTodoSheet"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findNamed(kids[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const inside = findNamed(item.contentItem, name)
                if (inside)
                    return inside
            }
            return null
        }

        function make(props) {
            const sheet = createTemporaryObject(sheetComponent, window, props || {})
            closes.clear()
            closes.target = sheet.sheetState
            return sheet
        }

        function test_typedTextAndReturnSubmit() {
            const sheet = make()
            waitForRendering(sheet)
            sheet.textField.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(closes.count, 0, "blank text cannot be submitted")
            keySequence("C,a,l,l")
            keyClick(Qt.Key_Return)
            compare(closes.count, 1)
            compare(closes.signalArguments[0][0].text, "call")
        }

        function test_aSecondTapOnThePillClearsIt() {
            const sheet = make({ initialText: "Call Bo" })
            waitForRendering(sheet)
            const med = findNamed(sheet, "priority_medium")
            verify(med)
            mouseClick(med)
            compare(sheet.sheetState.priority, "medium")
            mouseClick(med)
            compare(sheet.sheetState.priority, "")
        }

        function test_aDayWithoutATimeIsTheWholeDay() {
            const sheet = make({ initialText: "Call Bo" })
            waitForRendering(sheet)
            mouseClick(findNamed(sheet, "dueDateButton"))
            const dates = sheet.dateDialog
            tryCompare(dates, "opened", true)
            const grid = findNamed(dates.contentItem, "monthGrid")
            verify(grid)
            // The 15th is in the shown month and in range.
            let cell = null
            const cells = grid.contentItem.children
            for (let i = 0; i < cells.length; ++i) {
                if (cells[i].day === 15 && cells[i].inMonth)
                    cell = cells[i]
            }
            verify(cell)
            mouseClick(cell)
            const times = sheet.timeDialog
            tryCompare(times, "opened", true)
            mouseClick(findNamed(times.contentItem, "noTime"))
            tryCompare(sheet.sheetState, "hasDue", true)
            verify(sheet.sheetState.allDay)
            compare(sheet.sheetState.draftMap().dueAt.getDate(), 15)
        }
    }
}
