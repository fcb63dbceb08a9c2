import QtQuick
import Corvella.AppRouter
import Corvella.SidePages

// Opens the "Updates & what's new" page as a settings page: beside the settings list in a wide window.
QtObject {
    // An item of the window the page opens in; its window's width decides the presentation.
    property Item context: null

    function open() {
        const window = context && context.Window.window ? context.Window.window : null
        SidePages.openSettingsPage("/settings/whats-new", window ? window.width : 0)
    }
}
