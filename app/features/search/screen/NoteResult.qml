import QtQuick
import Corvella.Notes

// A note found on this device: its card, without actions or folder mark, and the excerpt under it when the
// title does not already show the hit.
Column {
    id: result

    property var noteValue
    property string excerptText: ""
    property string query: ""

    signal opened()

    spacing: 4
    bottomPadding: 10

    NoteCardView {
        id: card
        width: parent.width
        face: cardModel.face
        onTapped: cardModel.tap()

        NoteCardModel {
            id: cardModel
            note: result.noteValue
            hideFolder: true
            onOpenRequested: result.opened()
        }
    }
    SnippetQuote {
        visible: result.excerptText !== ""
        x: 14
        width: parent.width - 28
        excerpt: result.excerptText
        query: result.query
    }
}
