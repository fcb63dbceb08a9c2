import QtQuick
import QtQuick.Controls
import Corvella.Widgets

// The app's pop-up menu: a Menu that reports itself to OpenMenus while it is open, so that menus close when
// the app goes to the background.
Menu {
    id: menu
    onOpened: OpenMenus.opened(menu)
    onClosed: OpenMenus.closed(menu)
    Component.onDestruction: OpenMenus.closed(menu)
}
