import QtQuick
import Corvella.Theme
import Corvella.L10n

// The pane beside the list on wide windows: the page of the note with this id, a new page per note. It
// stands in for the note page until that page is wired in here; closing it asks for the newest note again.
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
        Item {
            objectName: "notesPanePage_" + pane.noteId
            Text {
                anchors.centerIn: parent
                text: pane.noteId
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textSecondary
                textFormat: Text.PlainText
            }
        }
    }
}
