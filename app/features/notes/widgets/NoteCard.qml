import QtQuick
import Corvella.Notes

// One note as a card in a list. The owner decides what opening a note means (tapped) and keeps the selection
// (selectedToggled); the card follows the note's saving, transcription, folder and sync state by itself.
NoteCardView {
    id: root

    // A corvella::Note.
    property var note
    property bool hideFolder: false

    // The owner's selection flips to the given value.
    signal selectedToggled(bool selected)
    // "Select notes" was picked in the note's actions.
    signal startSelection()
    signal opened()

    face: model.face

    onTapped: model.tap()
    onLongPressed: model.openActions(root)
    onMoreClicked: model.openActions(root)
    onSecondaryClicked: (position) => model.secondaryClick(root, position)

    NoteCardModel {
        id: model
        note: root.note
        selecting: root.selecting
        hideFolder: root.hideFolder
        onOpenRequested: root.opened()
        onSelectionToggleRequested: root.selectedToggled(!root.selected)
        onStartSelectionRequested: root.startSelection()
    }
}
