import QtQuick
import QtTest
import RecorderPanelTest
import Corvella.SidePages
import Corvella.RecordingDock

// The dock as the shell holds it: its height reaches the side pages after the frame and goes back to 0 when
// it leaves, and its open details follow the shell's expansion flag both ways.
Item {
    id: window
    width: 1000
    height: 600

    Component {
        id: dockComponent
        RecordingDock {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            windowWidth: 1000
        }
    }
    Component {
        id: slotComponent
        RecordingDockSlot {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            windowWidth: 1000
        }
    }
    Component {
        id: shellComponent
        QtObject {
            property QtObject state: QtObject { property bool expanded: false }
        }
    }

    TestCase {
        name: "RecordingDockSlot"
        when: windowShown

        function test_heightReachesTheSidePagesAndLeavesWithTheDock() {
            SideNavLayout.dockHeight = 0
            // GIVEN a failure, which keeps the details open above the status bar
            const dock = createTemporaryObject(dockComponent, window,
                                               { controller: RecorderPanelTestSupport.failedPanel() })
            verify(dock)
            tryVerify(() => dock.height > 53, 2000, "the dock shows its details and its bar")
            tryCompare(SideNavLayout, "dockHeight", dock.height)

            // WHEN the dock goes (the window narrowed below 600), THEN the side pages get 0
            dock.destroy()
            tryCompare(SideNavLayout, "dockHeight", 0)
        }

        function test_aMadeNoteLeavesNothingAndPublishesZero() {
            SideNavLayout.dockHeight = 40
            const dock = createTemporaryObject(dockComponent, window,
                                               { controller: RecorderPanelTestSupport.completedPanel() })
            verify(dock)
            compare(dock.height, 0)
            tryCompare(SideNavLayout, "dockHeight", 0)
        }

        function test_detailsFollowTheShellBothWays() {
            const controller = RecorderPanelTestSupport.installAppPanel(window)
            verify(controller)
            const shell = createTemporaryObject(shellComponent, window)
            const slot = createTemporaryObject(slotComponent, window, { shell: shell })
            verify(slot)
            compare(slot.controller, controller)
            verify(!controller.expanded)

            shell.state.expanded = true
            compare(controller.expanded, true)

            slot.minimise()
            compare(controller.expanded, false)
            compare(shell.state.expanded, false)

            slot.openFromLiveButton()
            compare(shell.state.expanded, true)
            verify(slot.collapseForBack())
            compare(shell.state.expanded, false)
        }
    }
}
