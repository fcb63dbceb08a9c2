import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.RecordFlow

// The prompt of a start that failed with the microphone busy, for the screen renderer.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    Timer {
        interval: 10
        running: true
        onTriggered: ConfirmDialog.show(preview, LiveButtonLook.unableToStartPrompt())
    }
}
