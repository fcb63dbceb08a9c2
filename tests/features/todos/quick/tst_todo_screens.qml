import QtQuick
import QtTest
import Corvella.Todos
import TodosTest

// The to-do list and the home preview with nobody signed in, whose lists are empty: the list shows its empty
// state, the preview its hint as a card and nothing as a list, and both answer their screens' calls.
Item {
    id: window
    width: 900
    height: 700

    // Made first: the environment the screens' providers read.
    readonly property var driver: TodosQuickDriver

    Component {
        id: viewComponent
        TodoView { anchors.fill: parent }
    }
    Component {
        id: previewComponent
        TasksPreviewSection { width: 320; maxTodos: 5 }
    }

    TestCase {
        name: "TodoScreens"
        when: windowShown

        function test_anEmptyListInTheTableForm() {
            const view = createTemporaryObject(viewComponent, window)
            verify(view)
            tryCompare(view.viewState, "status", "empty")
            verify(!view.viewState.showGroupingBar)
            verify(view.viewState.wide, "900 wide is the table form")
            compare(view.viewState.groupingChips.length, 5)
            compare(view.viewState.groupingChips[0].selected, true)
            verify(typeof view.openSettings === "function")
            verify(typeof view._addManual === "function")
        }

        function test_theListIsNarrowBelow808() {
            const view = createTemporaryObject(viewComponent, window, { width: 807 })
            view.anchors.fill = undefined
            view.width = 807
            verify(!view.viewState.wide)
            verify(!view.viewState.handleKey(Qt.Key_Down, false))
        }

        function test_thePreviewOfNoToDos() {
            const list = createTemporaryObject(previewComponent, window, { card: false })
            tryCompare(list.previewState, "loaded", true)
            verify(!list.visible)
            compare(list.implicitHeight, 0)
            const card = createTemporaryObject(previewComponent, window, { card: true })
            tryCompare(card, "visible", true)
            verify(card.implicitHeight > 0)
            compare(card.previewState.moreCount, 0)
        }
    }
}
