import QtQuick
import QtQuick.Controls
import QtTest
import ShellTest
import Corvella.AppRouter

// The shell puts its menus on the app's window, and only while a person can see it: one built ahead beneath
// a full page (the splash, in the app) leaves the window's menus alone until it shows.
Item {
    id: root
    width: 10
    height: 10

    ApplicationWindow {
        id: appWindow
        width: 420
        height: 800
        visible: true
    }
    Component {
        id: otherBarComponent
        MenuBar { objectName: "OtherMenuBar" }
    }
    Component {
        id: viewComponent
        AppRouterView { anchors.fill: parent }
    }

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

    TestCase {
        name: "ShellWindowMenus"
        when: windowShown

        function initTestCase() {
            // The router of a signed-in app, as the app builds it.
            ShellDriver.signIn()
            viewComponent.createObject(appWindow.contentItem)
        }

        function test_menusGoOnTheWindowOnceTheShellShows() {
            ShellDriver.go("/paste-refine")
            tryVerify(() => findAny(appWindow.contentItem, "ShellScreen") === null)
            ShellDriver.prepare("/")
            tryVerify(() => findAny(appWindow.contentItem, "ShellScreen") !== null)
            const built = findAny(appWindow.contentItem, "ShellScreen")
            verify(!built.visible)
            compare(appWindow.menuBar, null)

            ShellDriver.go("/")
            tryVerify(() => built.visible)
            verify(appWindow.menuBar !== null)
            compare(appWindow.menuBar.objectName, "ShellMenuBar")
            verify(appWindow.menuBar.visible)
            // The page's area starts below the menus.
            tryVerify(() => appWindow.contentItem.y >= appWindow.menuBar.height && appWindow.menuBar.height > 0)
        }

        // A bar that another part put on the window (the host program's) brings its own keys: the shell's
        // go off while it is there, so that each key has one binding.
        function test_theKeysGoWithAnotherBarOnTheWindow() {
            ShellDriver.go("/")
            tryVerify(() => findAny(appWindow.contentItem, "ShellScreen") !== null)
            const built = findAny(appWindow.contentItem, "ShellScreen")
            tryVerify(() => built.visible)
            const own = appWindow.menuBar
            verify(built.ownsWindowKeys)
            const other = otherBarComponent.createObject(appWindow)
            appWindow.menuBar = other
            verify(!built.ownsWindowKeys)
            appWindow.menuBar = own
            verify(built.ownsWindowKeys)
            other.destroy()
        }
    }
}
