pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.NotePlayer

// `RemoveNoteAudio.run(item, noteId)`: asks whether to delete the note's audio everywhere and does so; a
// promise of true once the audio is gone. Offline or blocked, it shows that toast and asks nothing.
QtObject {
    function run(item, noteId) {
        return new Promise(resolve => NoteAudioRemoval.remove(item, noteId,
            () => ConfirmDialog.show(item, NoteAudioRemoval.dialogOptions()), resolve))
    }
}
