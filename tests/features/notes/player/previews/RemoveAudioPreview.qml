import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.NotePlayer

// Opens the prompt that asks before a note's audio is removed, for the screen renderer.
Rectangle {
    id: preview
    color: AppTheme.colors.pageBackground

    Timer {
        interval: 10
        running: true
        onTriggered: ConfirmDialog.show(preview, NoteAudioRemoval.dialogOptions())
    }
}
