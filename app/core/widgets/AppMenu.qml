import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Corvella.Widgets

// The app's pop-up menu: a Menu that reports itself to OpenMenus while it is open, so that menus close when
// the app goes to the background.
Menu {
    id: menu
    // The style draws a menu's shadow through a layer effect that it makes with the menu, closed or not, and
    // the effect with its table of shadows is about a hundred kilobytes per menu (the window's menu bar holds
    // one menu per title, most of the time all closed). A closed menu shows no shadow, so the shadow is made as
    // the menu shows and goes once it has hidden; while it shows it has the elevation the style gives menus (8).
    Material.elevation: menu.visible ? 8 : 0
    onOpened: OpenMenus.opened(menu)
    onClosed: OpenMenus.closed(menu)
    Component.onDestruction: OpenMenus.closed(menu)
}
