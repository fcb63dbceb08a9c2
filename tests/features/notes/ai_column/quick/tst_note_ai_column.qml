import QtQuick
import QtTest
import NoteAiTest
import Corvella.NoteDetail
import Corvella.NoteSuggestions
import Corvella.Widgets

// What a person does with the note page's Ask AI column: it docks open on a wide window, floats closed on a
// narrower one until "Ask AI" or Ctrl+J, is never there on a narrow window or in the notes list's pane, starts a
// new chat, and opens from the ask bar at the foot of the page. The suggestions' loading bars hold still with
// reduced motion.
Item {
    id: root
    width: 1400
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
    function shown(item, name) {
        const found = find(item, name)
        if (!found || !found.visible)
            return false
        for (let p = found.parent; p; p = p.parent)
            if (!p.visible)
                return false
        return true
    }

    SnackBarHost {
        anchors.fill: parent
        z: 10
    }

    Component {
        id: screenComponent
        NoteDetailScreen {
            height: root.height
        }
    }

    Component {
        id: skeletonComponent
        SuggestionSkeleton {
            width: 300
        }
    }

    TestCase {
        name: "NoteAiColumn"
        when: windowShown

        // A page of a listed simple note, laid out as in a window this wide.
        function openAt(id, width, properties) {
            NoteAiDriver.listNote(id, "simple")
            NoteAiDriver.loadList()
            const screen = createTemporaryObject(screenComponent, root, Object.assign({ noteId: id, width: width }, properties || {}))
            verify(screen)
            // The page's window and the width it lays out in, outside any side page.
            screen.pageState.windowWidth = width
            screen.pageState.availableWidth = width
            tryVerify(() => screen.pageState.view === NoteDetailScreenState.Page)
            screen.forceActiveFocus()
            return screen
        }

        function test_wideWindowDocksTheColumnOpen() {
            const screen = openAt("wide-1", 1280)
            tryVerify(() => shown(screen, "noteAiColumn"))
            const column = find(screen, "noteAiColumn")
            compare(column.width, 361)
            // Docked: the page's content makes room for it.
            const scroller = find(screen, "notePageScroller")
            compare(scroller.width, 1280 - 361)
            // The toolbar offers no "Ask AI" while the column is open.
            verify(shown(screen, "noteWideToolbar"))
            verify(!shown(screen, "askAiButton"))

            // WHEN the column is closed THEN "Ask AI" brings it back
            mouseClick(find(screen, "columnClose"))
            tryVerify(() => !shown(screen, "noteAiColumn"))
            tryVerify(() => shown(screen, "askAiButton"))
            mouseClick(find(screen, "askAiButton"))
            tryVerify(() => shown(screen, "noteAiColumn"))
        }

        function test_ctrlJTogglesTheColumn() {
            const screen = openAt("wide-2", 1280)
            tryVerify(() => shown(screen, "noteAiColumn"))
            keyClick(Qt.Key_J, Qt.ControlModifier)
            tryVerify(() => !shown(screen, "noteAiColumn"))
            keyClick(Qt.Key_J, Qt.ControlModifier)
            tryVerify(() => shown(screen, "noteAiColumn"))
        }

        function test_narrowerWindowFloatsTheColumnClosedUntilAsked() {
            const screen = openAt("float-1", 1099)
            tryVerify(() => shown(screen, "askAiButton"))
            verify(!shown(screen, "noteAiColumn"))

            mouseClick(find(screen, "askAiButton"))
            tryVerify(() => shown(screen, "noteAiColumn"))
            const column = find(screen, "noteAiColumn")
            compare(column.width, 380)
            // Floating: it lies over the content, which keeps its width.
            compare(find(screen, "notePageScroller").width, 1099)

            keyClick(Qt.Key_J, Qt.ControlModifier)
            tryVerify(() => !shown(screen, "noteAiColumn"))
        }

        function test_noColumnOnANarrowWindowOrInThePane_data() {
            return [
                { tag: "599 wide", width: 599, pane: false },
                { tag: "the notes list's pane", width: 1400, pane: true }
            ]
        }
        function test_noColumnOnANarrowWindowOrInThePane(data) {
            const screen = openAt("none-" + data.tag, data.width, data.pane ? { closeAction: () => {} } : {})
            tryVerify(() => shown(screen, "noteBody") || shown(screen, "noteBodyCard") || screen.pageState.conditions.ready)
            keyClick(Qt.Key_J, Qt.ControlModifier)
            wait(50)
            verify(!shown(screen, "noteAiColumn"))
            verify(!shown(screen, "askAiButton"))
            verify(!screen.pageState.aiOverlayOpen)
        }

        function test_newChatReplacesTheChatShown() {
            const screen = openAt("new-chat", 1280)
            tryVerify(() => shown(screen, "noteAiColumn"))
            const stack = find(screen, "columnStack")
            tryCompare(stack.currentItem, "objectName", "chat:fresh:0")
            mouseClick(find(screen, "columnNewChat"))
            tryCompare(stack.currentItem, "objectName", "chat:fresh:1")
        }

        function test_aChatHandedInUnderAnotherKeyReplacesTheOneShown() {
            const screen = openAt("keys", 1280)
            tryVerify(() => shown(screen, "noteAiColumn"))
            const stack = find(screen, "columnStack")
            const column = find(screen, "noteAiColumn").column
            column.open({ component: "", properties: {}, key: "chat:s1:" })
            tryCompare(stack.currentItem, "objectName", "column-chat")
            const first = stack.currentItem
            first.marker = "kept"
            // The same chat again keeps the one shown, with its state.
            column.open({ component: "", properties: {}, key: "chat:s1:" })
            compare(stack.currentItem.marker, "kept")
            // Another session or prompt replaces it with a fresh one.
            column.open({ component: "", properties: {}, key: "chat:s2:" })
            tryVerify(() => stack.currentItem && stack.currentItem.marker !== "kept")
            compare(stack.currentItem.objectName, "column-chat")
        }

        function test_theAskBarOpensTheChatInTheColumn() {
            // GIVEN a note on a window too narrow to dock: the ask bar is at the foot of the page
            const screen = openAt("ask-bar", 800)
            tryVerify(() => shown(screen, "noteAskStickyBar"))
            verify(!shown(screen, "noteAiColumn"))

            // WHEN it is tapped
            mouseClick(find(screen, "askBarComposer"))

            // THEN the tap is counted and the chat opens in the floating column, where the bar gives way
            tryVerify(() => NoteAiDriver.events().indexOf("note_ask_bar_tapped") >= 0)
            compare(NoteAiDriver.lastEventParameters().tier, "legacy")
            compare(NoteAiDriver.lastEventParameters().surface, "simple")
            tryVerify(() => shown(screen, "noteAiColumn"))
            tryVerify(() => !shown(screen, "noteAskStickyBar"))
        }

        function test_loadingBarsHoldStillWithReducedMotion_data() {
            return [
                { tag: "animating", reduced: false },
                { tag: "reduced motion", reduced: true }
            ]
        }
        function test_loadingBarsHoldStillWithReducedMotion(data) {
            NoteAiDriver.setReducedMotion(data.reduced)
            const skeleton = createTemporaryObject(skeletonComponent, root)
            verify(skeleton)
            const bar = find(skeleton, "skeletonBar")
            verify(bar)
            if (data.reduced) {
                wait(300)
                compare(bar.opacity, 1)
                compare(bar.Accessible.name, "")
            } else {
                tryVerify(() => bar.opacity < 0.95)
                verify(bar.Accessible.name !== "")
            }
            NoteAiDriver.setReducedMotion(false)
        }
    }
}
