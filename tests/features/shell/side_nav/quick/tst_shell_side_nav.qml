import QtQuick
import QtTest
import SideNavTest
import Corvella.AppRouter
import Corvella.SidePages

// What a person does with the sidebar of a wide window: opens a page beside it, clicks its rows, folds it to
// the rail and back, and meets a page that refuses to close.
Item {
    id: root
    width: 1200
    height: 800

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
    function sideNav() { return find(view, "ShellSideNav") }
    // The area of the page on top of the root navigator.
    function topPageArea() {
        const pages = []
        collect(view, "sidePageArea", pages)
        return pages.length > 0 ? pages[pages.length - 1] : null
    }
    function collect(item, name, into) {
        if (!item)
            return
        if (item.objectName === name && item.visible)
            into.push(item)
        const children = item.children || []
        for (let i = 0; i < children.length; ++i)
            collect(children[i], name, into)
    }

    SignalSpy { id: refusals; signalName: "popRefused" }

    TestCase {
        name: "ShellSideNav"
        when: windowShown

        function initTestCase() {
            SideNavDriver.signIn()
            root.view = viewComponent.createObject(root)
            SideNavDriver.go("/")
            tryVerify(() => sideNav() !== null, 5000)
        }

        function init() {
            root.width = 1200
            SideNavLayout.dockHeight = 0
            SideNavDriver.setReducedMotion(false)
            if (SideNavLayout.collapsed)
                SideNavLayout.toggle()
            SideNavDriver.go("/")
            tryCompare(SideNavDriver, "location", "/")
        }

        function test_pageOpensBesideTheFullSidebarWhoseRowsStayClickable() {
            // GIVEN a page pushed on a 1200-wide window
            SideNavDriver.push("/search")
            tryCompare(SideNavDriver, "location", "/search")
            tryVerify(() => topPageArea() !== null && topPageArea().x === 264)
            compare(sideNav().width, 264)

            // WHEN a sidebar row left of the page is clicked (the full form's rows are made as it shows)
            tryVerify(() => find(sideNav(), "sideNavRow:chat") !== null)
            mouseClick(find(sideNav(), "sideNavRow:chat"))

            // THEN the page closed and the Ask AI tab shows
            tryCompare(SideNavDriver, "location", "/chat")
            compare(SideNavDriver.rootDepth(), 1)
        }

        function test_toggleFoldsToTheRailAndBackAndIsStored() {
            SideNavDriver.push("/search")
            tryVerify(() => topPageArea() !== null && topPageArea().x === 264)

            mouseClick(find(sideNav(), "sidebarToggle"))
            verify(SideNavLayout.collapsed)
            tryCompare(sideNav(), "width", 84)
            // The open page moves to the rail's edge.
            tryCompare(topPageArea(), "x", 84)
            verify(find(sideNav(), "sideNavRail:home") !== null)
            tryVerify(() => SideNavDriver.storedCollapsed())

            // The rail shows the toggle while collapsed; pressing it expands again.
            mouseClick(find(sideNav(), "sidebarToggle"))
            verify(!SideNavLayout.collapsed)
            tryCompare(sideNav(), "width", 264)
            tryVerify(() => !SideNavDriver.storedCollapsed())
        }

        function test_rail_data() {
            return [
                { tag: "904 wide: rail without toggle", width: 904, branch: "/", navWidth: 84, toggle: false },
                { tag: "1000 on Ask AI: folded", width: 1000, branch: "/chat", navWidth: 84, toggle: false },
                { tag: "1100 on Ask AI: full", width: 1100, branch: "/chat", navWidth: 264, toggle: true },
                { tag: "1000 on home: full", width: 1000, branch: "/", navWidth: 264, toggle: true },
            ]
        }
        function test_rail(data) {
            root.width = data.width
            SideNavDriver.go(data.branch)
            tryCompare(sideNav(), "width", data.navWidth)
            compare(find(sideNav(), "sidebarToggle") !== null, data.toggle)
        }

        function test_narrowWindowHasNoSidebar() {
            root.width = 580
            tryVerify(() => sideNav() === null)
            SideNavDriver.push("/search")
            tryCompare(SideNavDriver, "location", "/search")
            tryVerify(() => topPageArea() !== null && topPageArea().x === 0)
        }

        function test_pageRefusingToCloseKeepsARowFromNavigating() {
            // GIVEN a page beside the sidebar that refuses to close
            SideNavDriver.push("/search")
            tryVerify(() => topPageArea() !== null && topPageArea().x === 264)
            const guard = Qt.createQmlObject("import Corvella.SidePages; PopGuard { canPop: false }", topPageArea())
            tryVerify(() => guard.pageKey !== "")
            refusals.target = guard
            refusals.clear()

            // WHEN a sidebar row is clicked
            mouseClick(find(sideNav(), "sideNavRow:home"))

            // THEN the page stays, it was asked, and nothing navigated
            compare(refusals.count, 1)
            compare(SideNavDriver.location, "/search")
            compare(SideNavDriver.rootDepth(), 2)

            // Once it lets go, the same click goes home.
            guard.canPop = true
            mouseClick(find(sideNav(), "sideNavRow:home"))
            tryCompare(SideNavDriver, "location", "/")
            compare(SideNavDriver.rootDepth(), 1)
        }

        function test_pageEndsAboveTheDockAndTellsItsContentItsWidth() {
            SideNavDriver.push("/search")
            tryVerify(() => topPageArea() !== null && topPageArea().x === 264)
            const probe = Qt.createQmlObject("import QtQuick; import Corvella.SidePages; Item { readonly property real areaWidth: SidePageArea.width; readonly property bool inPane: PaneRoot.present }", topPageArea())
            tryCompare(probe, "areaWidth", 936)
            verify(!probe.inPane)

            // The dock's height comes off the bottom; collapsing moves only the frame.
            SideNavLayout.dockHeight = 120
            tryCompare(topPageArea(), "height", root.height - 120)
            SideNavLayout.toggle()
            tryCompare(topPageArea(), "x", 84)
            tryCompare(probe, "areaWidth", 1116)
            SideNavLayout.dockHeight = 0
            tryCompare(topPageArea(), "height", root.height)
        }

        function test_reducedMotionShowsThePageAtOnce() {
            SideNavDriver.setReducedMotion(true)
            SideNavDriver.push("/search")
            tryVerify(() => topPageArea() !== null && topPageArea().x === 264)
            compare(topPageArea().opacity, 1)
        }

        function test_captureMenuRunsTheChosenEntry() {
            mouseClick(find(sideNav(), "captureMenuButton"))
            // The built-in configuration enables YouTube imports only: a quick note, a divider, YouTube.
            tryVerify(() => find(root.Window.contentItem, "captureEntry:youtube") !== null)
            verify(find(root.Window.contentItem, "captureEntry:note") !== null)
            verify(find(root.Window.contentItem, "captureDivider") !== null)
            verify(find(root.Window.contentItem, "captureEntry:audio") === null)
            // Below the quick note and the divider, once the menu has laid itself out.
            const youtube = find(root.Window.contentItem, "captureEntry:youtube")
            tryVerify(() => youtube.y >= 49)
            mouseClick(youtube)
            tryCompare(SideNavDriver, "location", "/import/youtube")
        }

        function test_avatarOpensTheAccountBesideTheSettings() {
            mouseClick(find(sideNav(), "accountAvatar"))
            tryCompare(SideNavDriver, "location", "/settings/account")
        }

        function test_notesRowOpensTheNotesTab() {
            mouseClick(find(sideNav(), "sideNavRow:notes"))
            tryCompare(SideNavDriver, "location", "/notes")
        }
    }
}
