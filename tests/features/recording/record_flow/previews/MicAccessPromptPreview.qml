import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.RecordFlow

// The microphone access prompt after a refusal, for the screen renderer.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground
    // Set true to see the form for a refusal for good.
    property bool permanentlyDenied: false

    Timer {
        interval: 10
        running: true
        onTriggered: ConfirmDialog.show(preview, LiveButtonLook.micAccessPrompt(preview.permanentlyDenied))
    }
}
