import QtQuick
import QtQuick.Controls
import QtTest
import HostTest
import Corvella.Mac
import Corvella.Widgets

// The Accessibility guide as the host's "dictationNeedsAccessibility" shows it, the permission rows, and the
// app's menus closing together while a dialog stays.
Item {
    id: root
    width: 600
    height: 800

    function findIn(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const hit = findIn(kids[i], name)
            if (hit)
                return hit
        }
        return null
    }
    function guidePopup() { return HostDriver.guide(root) }

    Component {
        id: rowComponent
        MacPermissionRow {
            width: 400
            title: "Microphone"
            detail: "To hear you"
            actionLabel: "Allow"
        }
    }
    Component {
        id: ownTrailing
        Text { objectName: "ownTrailing"; text: "mine" }
    }
    Component {
        id: dialogComponent
        AppDialog { title: "Stays"; closePolicy: Popup.NoAutoClose }
    }
    Component {
        id: menuComponent
        AppMenu { MenuItem { text: "One" } }
    }

    TestCase {
        name: "MacPermissionGuide"
        when: windowShown

        function init() {
            HostDriver.setSetting("postEvents", false)
            HostDriver.answerSettingsWithNull(false)
            tryVerify(() => !HostDriver.guideOnScreen() && !root.guidePopup(), 5000)
            HostDriver.clearCalls()
        }

        function test_twiceShowsOneGuideAndAllSetClosesIt() {
            // GIVEN the host asks twice in a row
            const ended = HostDriver.guidesEnded()
            HostDriver.showAccessibilityGuide(root)
            HostDriver.showAccessibilityGuide(root)
            // THEN one guide shows, and the second request ended at once
            tryVerify(() => root.guidePopup() !== null && root.guidePopup().opened)
            compare(HostDriver.guidesEnded(), ended + 1)
            compare(HostDriver.guideCount(root), 1)
            const guide = root.guidePopup()
            verify(!guide.done)
            // WHEN the permission is granted after two checks
            tryVerify(() => HostDriver.shellCount("macSettings") >= 2, 4000)
            HostDriver.setSetting("postEvents", true)
            // THEN the third check turns it into "All set", and it closes by itself a moment later
            tryVerify(() => guide.done, 3000)
            compare(guide.title, "All set")
            verify(guide.opened)
            const checks = HostDriver.shellCount("macSettings")
            tryVerify(() => root.guidePopup() === null, 3000)
            compare(HostDriver.guidesEnded(), ended + 2)
            verify(!HostDriver.guideOnScreen())
            compare(HostDriver.shellCount("macSettings"), checks)
        }

        function test_openSettingsStaysAndNotNowStopsTheChecks() {
            HostDriver.showAccessibilityGuide(root)
            tryVerify(() => root.guidePopup() !== null && root.guidePopup().opened)
            const guide = root.guidePopup()
            const open = guide.openSettingsAction
            mouseClick(open)
            tryVerify(() => HostDriver.shellCount("openPrivacy") === 1)
            compare(HostDriver.shellArguments("openPrivacy")[0].pane, "accessibility")
            verify(guide.opened)
            mouseClick(guide.notNowAction)
            tryVerify(() => root.guidePopup() === null)
            const checks = HostDriver.shellCount("macSettings")
            wait(1300)
            compare(HostDriver.shellCount("macSettings"), checks)
            // A later request shows a fresh guide that checks again.
            HostDriver.showAccessibilityGuide(root)
            tryVerify(() => root.guidePopup() !== null && root.guidePopup().opened)
            tryVerify(() => HostDriver.shellCount("macSettings") > checks, 3000)
            root.guidePopup().close()
        }

        function test_nullAnswersAreIgnored() {
            HostDriver.answerSettingsWithNull(true)
            HostDriver.showAccessibilityGuide(root)
            tryVerify(() => root.guidePopup() !== null && root.guidePopup().opened)
            const guide = root.guidePopup()
            tryVerify(() => HostDriver.shellCount("macSettings") >= 2, 4000)
            verify(!guide.done)
            guide.close()
        }

        function test_restart() {
            HostDriver.showAccessibilityGuide(root)
            tryVerify(() => root.guidePopup() !== null && root.guidePopup().opened)
            const restart = root.findIn(root.guidePopup().contentItem, "guideRestart")
            verify(restart)
            mouseClick(restart)
            tryVerify(() => HostDriver.shellCount("restartApp") === 1)
            root.guidePopup().close()
        }

        function test_rowTrailing_data() {
            return [
                { tag: "own view over everything", own: true, allowed: true, busy: true, shown: "ownTrailing" },
                { tag: "allowed even while busy", own: false, allowed: true, busy: true, shown: "permissionAllowed" },
                { tag: "busy", own: false, allowed: false, busy: true, shown: "permissionBusy" },
                { tag: "the button", own: false, allowed: false, busy: false, shown: "permissionAction" },
            ]
        }
        function test_rowTrailing(data) {
            const row = createTemporaryObject(rowComponent, root, {
                allowed: data.allowed, busy: data.busy, trailing: data.own ? ownTrailing : null })
            const trailing = root.findIn(row, "permissionTrailing")
            tryVerify(() => trailing.item !== null)
            compare(trailing.item.objectName, data.shown)
        }

        function test_rowButtonCallsItsAction() {
            let pressed = 0
            const row = createTemporaryObject(rowComponent, root, { onAction: () => ++pressed })
            const trailing = root.findIn(row, "permissionTrailing")
            tryVerify(() => trailing.item !== null)
            verify(trailing.item.enabled)
            mouseClick(trailing.item)
            compare(pressed, 1)
            const without = createTemporaryObject(rowComponent, root, {})
            const other = root.findIn(without, "permissionTrailing")
            tryVerify(() => other.item !== null)
            verify(!other.item.enabled)
        }

        function test_menusCloseAndTheDialogUnderThemStays() {
            const dialog = createTemporaryObject(dialogComponent, root)
            dialog.open()
            tryVerify(() => dialog.opened)
            const menu = createTemporaryObject(menuComponent, root)
            menu.open()
            tryVerify(() => menu.opened)
            OpenMenus.closeAll()
            tryVerify(() => !menu.visible)
            verify(dialog.visible)
            dialog.close()
        }
    }
}
