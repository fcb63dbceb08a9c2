import QtQuick
import Corvella.Notes

// A note found on this device: its card, without actions or folder mark, and the excerpt under it when the
// title does not already show the hit.
Column {
    id: result

    property var noteValue
    property string excerptText: ""
    property string query: ""
    // A finished face for previews, which run without the app's providers; the note's own card model otherwise.
    property var sampleFace: null

    signal opened()

    spacing: 4
    bottomPadding: 10

    NoteCardView {
        id: card
        width: parent.width
        face: result.sampleFace !== null ? result.sampleFace : (models.count > 0 ? models.objectAt(0).face : ({}))
        onTapped: if (models.count > 0) models.objectAt(0).tap()
    }
    Instantiator {
        id: models
        active: result.sampleFace === null
        delegate: NoteCardModel {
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
