import QtQuick

// The note page with its Ask AI column opened as Ctrl+J would: floating over the note below 1100 wide, closed
// again where it was docked open.
NoteAiPagePreview {
    openColumn: true
}
