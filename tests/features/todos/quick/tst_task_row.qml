import QtQuick
import QtTest
import Corvella.Todos

// A to-do row as a person uses it: ticking, the actions button and gestures only where the list offers them,
// and a ticked row that leaves or, un-ticked in time, stays.
Item {
    id: window
    width: 600
    height: 400

    readonly property var openTask: ({ id: "t1", text: "Call Jon", done: false, owner: "Mya", priority: "high",
                                       priorityLabel: "High", dueLabel: "Today, 3:05 PM", dueTone: "today",
                                       hasNote: true, noteTitle: "Weekly" })
    readonly property var bareTask: ({ id: "t2", text: "Plain", done: false, owner: "", priority: "",
                                       priorityLabel: "", dueLabel: "", dueTone: "other", hasNote: false,
                                       noteTitle: "" })

    Component {
        id: rowComponent
        TaskRow { width: 560 }
    }

    SignalSpy { id: toggles; signalName: "toggleRequested" }
    SignalSpy { id: actions; signalName: "actionsRequested" }
    SignalSpy { id: exits; signalName: "exited" }

    TestCase {
        name: "TaskRow"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function make(props) {
            const row = createTemporaryObject(rowComponent, window, props)
            toggles.clear(); actions.clear(); exits.clear()
            toggles.target = row; actions.target = row; exits.target = row
            return row
        }

        function test_tickReportsAndIsNamedByState() {
            const row = make({ task: window.openTask })
            const tick = findNamed(row, "tickBox")
            compare(tick.Accessible.name, "Mark as done")
            mouseClick(tick)
            compare(toggles.count, 1)
            row.task = Object.assign({}, window.openTask, { done: true })
            compare(tick.Accessible.name, "Mark as not done")
        }

        function test_aLeavingRowIgnoresTheTickAndLooksDone() {
            const row = make({ task: window.openTask, leaving: true })
            const tick = findNamed(row, "tickBox")
            mouseClick(tick)
            compare(toggles.count, 0)
            verify(row.shownDone)
            verify(findNamed(row, "taskText").font.strikeout)
        }

        function test_compactRowsShowNoActions() {
            const row = make({ task: window.openTask, compact: true, actionsEnabled: true })
            verify(!findNamed(row, "actionsButton").visible)
        }

        function test_withoutActionsNoGestureReacts() {
            const row = make({ task: window.openTask })
            verify(!findNamed(row, "actionsButton").visible)
            mousePress(row, 300, 20)
            wait(900)
            mouseRelease(row, 300, 20)
            mouseDrag(row, 400, 20, -200, 0)
            mouseClick(row, 300, 20, Qt.RightButton)
            compare(actions.count, 0)
        }

        function test_actionsButtonLongPressAndSwipe() {
            const row = make({ task: window.openTask, actionsEnabled: true })
            mouseClick(findNamed(row, "actionsButton"))
            compare(actions.count, 1)
            mousePress(row, 300, 20)
            wait(900)
            mouseRelease(row, 300, 20)
            verify(actions.count >= 2)
            const before = actions.count
            mouseDrag(row, 400, 20, -200, 0)
            tryVerify(() => actions.count > before)
        }

        function test_tableFormFillsEmptyCellsWithDashes() {
            const row = make({ task: window.bareTask, table: true })
            verify(!findNamed(row, "metaLine").visible)
            for (const name of ["assigneeCell", "dueCell", "priorityCell"]) {
                const cell = findNamed(row, name)
                let dashes = 0
                for (let i = 0; i < cell.children.length; ++i)
                    dashes += cell.children[i].text === "\u2014" && cell.children[i].visible ? 1 : 0
                compare(dashes, 1, name)
            }
        }

        function test_aLeavingRowExitsAfterItsLinger() {
            const row = make({ task: window.openTask, leaving: true })
            tryCompare(exits, "count", 1, 3000)
        }

        function test_clearedLeavingNeverExits() {
            const row = make({ task: window.openTask, leaving: true })
            wait(200)
            row.leaving = false
            wait(1000)
            compare(exits.count, 0)
            compare(row.opacity, 1)
        }
    }
}
