import QtQuick
import Corvella.AppRouter

// Opens the "Updates & what's new" page. A plain push until the settings pane of the two-pane layout can show
// it beside the list.
QtObject {
    function open() {
        if (AppRouter.router)
            AppRouter.router.push("/settings/whats-new")
    }
}
