import QtQuick
import QtTest
import ShellTest
import Corvella.AppRouter

// What a person does with the shell: the bottom bar below 600 and the sidebar from 600, the record key that
// starts and then finishes, the recorder's Space and Escape that leave a text field alone, back that only
// collapses the recorder, and the tab keys.
Item {
    id: root
    width: 420
    height: 800
    // The keys no view took.
    property int keys: 0
    Keys.onPressed: event => { if (event.key === Qt.Key_Escape || event.key === Qt.Key_Space) keys++ }

    property Item view: null
    Component {
        id: viewComponent
        AppRouterView { anchors.fill: parent }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible)
            return item
        const children = item.children || []
        for (let i = children.length - 1; i >= 0; --i) {
            const found = find(children[i], name)
            if (found)
                return found
        }
        return null
    }
    function shell() { return find(view, "ShellScreen") }
    // Shown or not.
    function findAny(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const children = item.children || []
        for (let i = children.length - 1; i >= 0; --i) {
            const found = findAny(children[i], name)
            if (found)
                return found
        }
        return null
    }

    // A text field, and a plain view that takes keys; each counts the keys that reach it.
    TextInput {
        id: field
        width: 100
        height: 20
        z: -1
        property int keys: 0
        Keys.onPressed: event => { if (event.key === Qt.Key_Escape || event.key === Qt.Key_Space) keys++ }
    }
    // A view outside the shell, as a dialog or a page over it would be.
    Item {
        id: plain
        width: 10
        height: 10
        z: -1
        property int keys: 0
        Keys.onPressed: event => { if (event.key === Qt.Key_Escape || event.key === Qt.Key_Space) keys++ }
    }

    // Ctrl+Q closes the window; this window stays, so that the other cases still have it.
    property int closeRequests: 0
    Connections {
        target: root.Window.window
        function onClosing(close) {
            close.accepted = false
            root.closeRequests++
        }
    }

    TestCase {
        name: "ShellScreen"
        when: windowShown

        function initTestCase() {
            ShellDriver.signIn()
            root.view = viewComponent.createObject(root)
            ShellDriver.go("/")
            tryVerify(() => shell() !== null, 5000)
        }

        function init() {
            root.width = 420
            ShellDriver.setStatus(0)
            shell().shellState.expanded = false
            ShellDriver.go("/")
            view.forceActiveFocus()
            tryVerify(() => ShellDriver.currentBranch() === 0)
        }

        function test_narrowBarAndWideSidebar() {
            tryVerify(() => find(view, "ShellBottomBar") !== null)
            verify(find(view, "recordButton") !== null)
            verify(find(view, "ShellSideNav") === null)
            verify(find(view, "navItem:squares-four") !== null, "More is the fourth item")

            root.width = 600
            tryVerify(() => find(view, "ShellSideNav") !== null)
            verify(find(view, "ShellBottomBar") === null)
            verify(find(view, "recordSlot") !== null)
        }

        function test_homeAfterANoteOpenedAlone() {
            // GIVEN a note opened as the only page (a link, a notification)
            ShellDriver.go("/note/4f6f1a52-9c1e-4d7a-8a53-2f0c3e5b7d10")
            tryVerify(() => ShellDriver.rootDepth() === 1 && shell() === null)
            // WHEN the app goes home
            ShellDriver.go("/")
            // THEN the shell shows its first tab
            tryVerify(() => shell() !== null)
            compare(ShellDriver.currentBranch(), 0)
            compare(ShellDriver.location, "/")
        }

        function test_tappingTabsSwitchesAndReturnsToRoot() {
            const before = ShellDriver.tabScreenViews().length
            mouseClick(find(view, "navItem:notepad"))
            tryVerify(() => ShellDriver.currentBranch() === 1)
            verify(ShellDriver.tabScreenViews().slice(before).indexOf("/notes") >= 0)

            // The current tab again stays at its root.
            mouseClick(find(view, "navItem:notepad"))
            compare(ShellDriver.location, "/notes")
            compare(ShellDriver.currentBranch(), 1)
            compare(ShellDriver.branchDepth(), 1)
        }

        function test_ctrlRStartsThenFinishes() {
            const starts = ShellDriver.starts()
            const finishes = ShellDriver.finishes()
            keyClick(Qt.Key_R, Qt.ControlModifier)
            tryVerify(() => ShellDriver.starts() === starts + 1)
            compare(ShellDriver.status(), 1)
            // On a narrow window the recorder opens and the record button gives way.
            tryVerify(() => shell().shellState.expanded)
            verify(find(view, "recordButton") === null)

            keyClick(Qt.Key_R, Qt.ControlModifier)
            tryVerify(() => ShellDriver.finishes() === finishes + 1)
            compare(ShellDriver.starts(), starts + 1)
        }

        function test_startRequestWhileRecordingIsDropped() {
            ShellDriver.setStatus(1)
            const starts = ShellDriver.starts()
            ShellDriver.requestStart()
            ShellDriver.setStatus(0)
            wait(50)
            compare(ShellDriver.starts(), starts)
        }

        function test_spaceAndEscapeOnTheExpandedRecorder() {
            root.width = 1000
            ShellDriver.setStatus(2)
            ShellDriver.requestExpand()
            tryVerify(() => shell().shellState.expanded)

            // A text field keeps its keys.
            field.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Space)
            compare(field.keys, 2)

            // A view outside the shell keeps its keys too.
            plain.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(plain.keys, 1)

            // Otherwise the recorder takes Space while paused and Escape even without a panel to minimise.
            view.forceActiveFocus()
            root.keys = 0
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Escape)
            compare(root.keys, 0)

            // Space while idle is not the recorder's.
            ShellDriver.setStatus(0)
            keyClick(Qt.Key_Space)
            compare(root.keys, 1)

            // Collapsed, or on a narrow window, nothing is taken.
            shell().shellState.expanded = false
            keyClick(Qt.Key_Escape)
            compare(root.keys, 2)
            root.width = 420
            shell().shellState.expanded = true
            ShellDriver.setStatus(1)
            keyClick(Qt.Key_Space)
            compare(root.keys, 3)
        }

        function test_backCollapsesTheRecorderAndKeepsTheRoute() {
            ShellDriver.go("/notes")
            tryVerify(() => ShellDriver.currentBranch() === 1)
            ShellDriver.requestExpand()
            tryVerify(() => shell().shellState.expanded)
            const location = ShellDriver.location

            keyClick(Qt.Key_BracketLeft, Qt.ControlModifier)
            tryVerify(() => !shell().shellState.expanded)
            compare(ShellDriver.location, location)
        }

        function test_ctrlNumbersSwitchTabs() {
            keyClick(Qt.Key_4, Qt.ControlModifier)
            tryVerify(() => ShellDriver.currentBranch() === 2)
            keyClick(Qt.Key_2, Qt.ControlModifier)
            tryVerify(() => ShellDriver.currentBranch() === 1)
            keyClick(Qt.Key_1, Qt.ControlModifier)
            tryVerify(() => ShellDriver.currentBranch() === 0)
        }

        // The palette is made the first time it is asked for; it takes the typing and goes on Escape.
        function test_ctrlQClosesTheWindow() {
            const before = root.closeRequests
            keyClick(Qt.Key_Q, Qt.ControlModifier)
            tryVerify(() => root.closeRequests === before + 1)
        }

        function test_ctrlKOpensThePalette() {
            keyClick(Qt.Key_K, Qt.ControlModifier)
            tryVerify(() => find(root.Window.contentItem, "paletteField") !== null)
            const paletteField = find(root.Window.contentItem, "paletteField")
            tryVerify(() => paletteField.activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => find(root.Window.contentItem, "paletteField") === null)
        }

        function test_enterOnSearchByMeaningOpensTheSearch() {
            root.width = 1100
            tryVerify(() => find(view, "ShellSideNav") !== null)
            keyClick(Qt.Key_K, Qt.ControlModifier)
            tryVerify(() => find(root.Window.contentItem, "paletteField") !== null)
            const paletteField = find(root.Window.contentItem, "paletteField")
            tryVerify(() => paletteField.activeFocus)
            keyClick("t")
            keyClick("r")
            keyClick("i")
            keyClick("p")
            const list = find(root.Window.contentItem, "paletteList")
            tryVerify(() => list.count > 0 && list.itemAtIndex(list.count - 1) !== null
                      && list.itemAtIndex(list.count - 1).label.indexOf("trip") > 0)
            for (let i = 0; i < list.count; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryVerify(() => find(root.Window.contentItem, "paletteField") === null)
            tryCompare(ShellDriver, "location", "/search")
            tryVerify(() => find(view, "SearchScreen") !== null)
            ShellDriver.go("/")
        }

        // The shell can be built ahead beneath a full page (the splash, in the app): until it shows, the window's
        // keys are not its own, and showing it keeps what was built.
        function test_aShellBuiltBeneathAPageTakesTheKeysOnceShown() {
            ShellDriver.go("/paste-refine")
            tryVerify(() => findAny(view, "ShellScreen") === null)
            ShellDriver.prepare("/")
            const built = findAny(view, "ShellScreen")
            verify(built !== null)
            verify(!built.visible)
            verify(!built.revealed)
            const starts = ShellDriver.starts()
            keyClick(Qt.Key_R, Qt.ControlModifier)
            wait(100)
            compare(ShellDriver.starts(), starts)

            ShellDriver.go("/")
            tryVerify(() => shell() === built)
            verify(built.revealed)
            keyClick(Qt.Key_R, Qt.ControlModifier)
            tryVerify(() => ShellDriver.starts() === starts + 1)
            keyClick(Qt.Key_R, Qt.ControlModifier)
            tryVerify(() => ShellDriver.finishes() > 0)
        }

        function test_scrimTapCollapses() {
            ShellDriver.requestExpand()
            tryVerify(() => shell().shellState.expanded)
            mouseClick(find(view, "shellScrim"), 100, 100)
            tryVerify(() => !shell().shellState.expanded)
        }
    }
}
