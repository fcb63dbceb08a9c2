import QtQuick
import Corvella.Theme
import Corvella.GuestLimit

// The guest note-limit dialog for a limit of 3, for the screen renderer.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    Timer {
        interval: 10
        running: true
        onTriggered: GuestLimit.showLimitReachedDialog(preview, 3)
    }
}
