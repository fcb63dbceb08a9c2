import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 420
    height: 600

    AppMenu {
        id: menu
        MenuItem { text: "Rename" }
        MenuItem { text: "Delete" }
    }

    TestCase {
        name: "AppMenu"
        when: windowShown

        function cleanup() {
            menu.close()
            tryCompare(menu, "visible", false)
        }

        // A closed menu holds no shadow: the style's layer effect is made only while the menu shows, and the
        // shadow it shows then has the style's elevation for menus.
        function test_shadowOnlyWhileOpen() {
            compare(menu.Material.elevation, 0)
            verify(!menu.background.layer.enabled)
            menu.open()
            tryCompare(menu, "opened", true)
            compare(menu.Material.elevation, 8)
            verify(menu.background.layer.enabled)
            menu.close()
            // The shadow stays through the closing transition, and goes with the menu.
            verify(menu.background.layer.enabled)
            tryCompare(menu, "visible", false)
            compare(menu.Material.elevation, 0)
            verify(!menu.background.layer.enabled)
        }

        function test_shadowAgainOnEveryOpen() {
            for (let round = 0; round < 2; ++round) {
                menu.open()
                tryCompare(menu, "opened", true)
                verify(menu.background.layer.enabled)
                menu.close()
                tryCompare(menu, "visible", false)
                verify(!menu.background.layer.enabled)
            }
        }
    }
}
