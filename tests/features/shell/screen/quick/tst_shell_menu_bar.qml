import QtQuick
import QtQuick.Controls
import QtTest
import Corvella.Shell

// The window's menus as a person uses them: the bar shows the titles, a menu opened with the pointer lists its
// commands with their keys, and choosing one sends its command. Each menu makes its items when it first opens.
Item {
    id: root
    width: 800
    height: 600

    readonly property var menus: [
            {title: "File", items: [{title: "New Recording", shortcut: "Ctrl+R", command: "record"},
                                    {title: "Import a File…", shortcut: "Ctrl+O", command: "import"}]},
            {title: "View", items: [{title: "Hide Sidebar", shortcut: "Ctrl+Alt+S", command: "toggleSidebar"}]}
    ]

    ShellMenuBar {
        id: bar
        width: root.width
    }

    SignalSpy { id: chosen; target: bar; signalName: "chosen" }


    TestCase {
        name: "ShellMenuBar"
        when: windowShown

        // Asks for a frame before waiting for one: a view with nothing new to draw renders none, and the wait
        // ran out its five seconds.
        function renderedNow(item) {
            item.Window.window.update()
            return waitForRendering(item)
        }

        // The bar as a person meets it: its titles laid out side by side.
        function showMenus(menus) {
            bar.menuList = menus
            renderedNow(bar)
        }

        function init() {
            showMenus(root.menus)
            chosen.clear()
        }

        // A menu left open is closed as a person would close it.
        function cleanup() {
            for (let i = 0; i < bar.count; ++i) {
                if (bar.menuAt(i).opened) {
                    keyClick(Qt.Key_Escape)
                    tryVerify(() => !bar.menuAt(i).opened)
                }
            }
        }

        function test_closedMenusMakeNoItems() {
            compare(bar.count, 2)
            compare(bar.menuAt(0).title, "File")
            compare(bar.menuAt(1).title, "View")
            compare(bar.menuAt(0).count, 0)
            compare(bar.menuAt(1).count, 0)
        }

        function test_openedMenuListsItsCommands() {
            const file = bar.menuAt(0)
            mouseClick(bar.itemAt(0))
            tryVerify(() => file.opened)
            compare(file.count, 2)
            compare(file.itemAt(0).text, "New Recording")
            compare(file.itemAt(1).text, "Import a File…")
            // Its keys beside its title, and wide enough for both.
            const item = file.itemAt(1)
            compare(item.contentItem.children[1].text, "Ctrl+O")
            verify(item.width >= item.implicitWidth)
            compare(bar.menuAt(1).count, 0)
        }

        function test_choosingAnItemSendsItsCommand() {
            const view = bar.menuAt(1)
            mouseClick(bar.itemAt(1))
            tryVerify(() => view.opened && view.count === 1)
            mouseClick(view.itemAt(0))
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "toggleSidebar")
            tryVerify(() => !view.opened)
        }

        // A long title with a long key combination: the menu grows so that the two never lie on each other.
        function test_aLongTitleKeepsClearOfItsKeys() {
            showMenus([{title: "View", items: [{title: "Back", shortcut: "Ctrl+[", command: "back"},
                                               {title: "How Your Notes Connect", shortcut: "Ctrl+Shift+M", command: "graph"}]}])
            const view = bar.menuAt(0)
            mouseClick(bar.itemAt(0))
            tryVerify(() => view.opened && view.count === 2)
            renderedNow(bar)
            for (let i = 0; i < view.count; ++i) {
                const item = view.itemAt(i)
                verify(item.width >= item.implicitWidth, "item " + i + " is narrower than its content")
                const titleLabel = item.contentItem.children[0]
                const keysLabel = item.contentItem.children[1]
                verify(titleLabel.x + titleLabel.contentWidth <= keysLabel.x,
                       "item " + i + ": its title runs into its keys")
            }
        }

        function test_newMenusFromTheShellOpenWithTheirItems() {
            showMenus([{title: "Edit", items: [{title: "Search", shortcut: "Ctrl+K", command: "search"}]}])
            compare(bar.count, 1)
            const edit = bar.menuAt(0)
            compare(edit.count, 0)
            mouseClick(bar.itemAt(0))
            tryVerify(() => edit.opened && edit.count === 1)
            compare(edit.itemAt(0).text, "Search")
        }
    }
}
