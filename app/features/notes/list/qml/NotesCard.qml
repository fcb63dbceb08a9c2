import QtQuick
import Corvella.L10n
import Corvella.Notes
import Corvella.NotesList

// A note's card in the list or the search results, wired to the screen: a tap opens the note, the card's
// selection follows the screen's. Over sample notes it is drawn from the note alone.
Loader {
    id: card

    required property var note
    required property NotesScreenModel notes
    // Search results never show selection boxes.
    property bool selectable: true
    readonly property string noteId: note ? note.id : ""

    sourceComponent: notes.sampled ? sampleCard : liveCard

    Component {
        id: liveCard
        NoteCard {
            note: card.note
            selecting: card.selectable && card.notes.selecting
            selected: { card.notes.revision; return card.notes.isSelected(card.noteId) }
            hideFolder: card.notes.folderFiltered
            onOpened: card.notes.openNote(card.noteId)
            onSelectedToggled: value => card.notes.setSelected(card.noteId, value)
            onStartSelection: card.notes.startSelection(card.noteId)
        }
    }
    Component {
        id: sampleCard
        NoteCardView {
            face: NoteCardSamples.face(card.notes.noteRow(card.note), { hideFolder: card.notes.folderFiltered },
                                       L10n.languageCode)
            selecting: card.selectable && card.notes.selecting
            selected: { card.notes.revision; return card.notes.isSelected(card.noteId) }
            onTapped: card.notes.openNote(card.noteId)
        }
    }
}
