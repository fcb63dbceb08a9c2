import QtQuick
import Corvella.NoteDetail

// The pane beside the list on wide windows: the page of the note with this id, a new page per note. Leaving
// the page closes the pane, which then asks for the newest note again.
Item {
    id: pane

    property string noteId: ""

    signal close()

    objectName: "notesPane"

    // A new page per note: the loader starts over whenever the id changes.
    onNoteIdChanged: {
        loader.active = false
        loader.active = noteId.length > 0
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: pane.noteId.length > 0
        sourceComponent: page
    }

    Component {
        id: page
        NoteDetailScreen {
            objectName: "notesPanePage_" + pane.noteId
            noteId: pane.noteId
            closeAction: function () { pane.close() }
        }
    }
}
