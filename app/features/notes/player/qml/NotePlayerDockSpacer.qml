import QtQuick
import Corvella.NotePlayer

// Keeps the note's content clear of the floating player dock: as tall as the dock last measured, or the
// fallback until the player bar has reported a height.
Item {
    id: root

    property string noteId: ""
    property real fallbackHeight: 0

    implicitWidth: 1
    implicitHeight: dock.known ? dock.height : fallbackHeight
    height: implicitHeight

    NotePlayerDockHeight {
        id: dock
        noteId: root.noteId
    }
}
