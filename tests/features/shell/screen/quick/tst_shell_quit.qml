import QtQuick
import QtQuick.Controls
import QtTest
import ShellTest
import Corvella.AppRouter

// Quitting while the shell shows: the File menu's item closes the app's window the way closing it by hand does
// (which, for the last window, quits the app). Its keys are tried in tst_shell_screen.qml.
Item {
    id: root
    width: 10
    height: 10

    ApplicationWindow {
        id: appWindow
        width: 420
        height: 800
        visible: true

        // Inside the app's window, whose menus it opens.
        TestCase {
            name: "ShellQuit"
            when: windowShown

            SignalSpy { id: closings; target: appWindow; signalName: "closing" }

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

            function initTestCase() {
                ShellDriver.signIn()
                viewComponent.createObject(appWindow.contentItem)
                ShellDriver.go("/")
                tryVerify(() => findAny(appWindow.contentItem, "ShellScreen") !== null
                          && findAny(appWindow.contentItem, "ShellScreen").visible)
                tryVerify(() => appWindow.menuBar !== null)
            }

            // Run in this order (by name): the window is gone after the second.
            function test_1_quitIsOnTheFileMenu() {
                const file = appWindow.menuBar.menuAt(0)
                compare(file.title, "File")
                file.open()
                tryVerify(() => file.count > 0)
                let quit = null
                for (let i = 0; i < file.count; ++i) {
                    if (file.itemAt(i).objectName === "menuItem:quit")
                        quit = file.itemAt(i)
                }
                verify(quit !== null)
                compare(quit.text, "Quit Corvella")
                file.close()
                tryVerify(() => !file.opened)
            }

            function test_2_theQuitItemClosesTheWindow() {
                closings.clear()
                const file = appWindow.menuBar.menuAt(0)
                file.open()
                tryVerify(() => file.opened && file.count > 0)
                let quit = null
                for (let i = 0; i < file.count; ++i) {
                    if (file.itemAt(i).objectName === "menuItem:quit")
                        quit = file.itemAt(i)
                }
                verify(quit !== null)
                mouseClick(quit)
                tryCompare(closings, "count", 1)
                tryVerify(() => !appWindow.visible)
            }
        }
    }
    Component {
        id: viewComponent
        AppRouterView { anchors.fill: parent }
    }
}
