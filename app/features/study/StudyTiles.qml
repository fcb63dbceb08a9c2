import QtQuick
import Corvella.Study

// The study tiles of a lecture note: Flashcards, then Quiz. Each opens the note's latest set of its kind or
// makes one; while a set is being made neither takes a tap.
Column {
    id: root
    objectName: "studyTiles"

    property var note
    property string surface: "simple"
    // For previews: stored sets and a kind being made, instead of the note's conversations.
    property var previewSets: []
    property string previewMaking: ""
    readonly property alias model: model

    spacing: 7

    StudyTilesModel {
        id: model
        note: root.note
        surface: root.surface
        previewSets: root.previewSets
        previewMaking: root.previewMaking
    }

    Repeater {
        model: model.tiles
        StudyTile {
            required property var modelData
            width: root.width
            tile: modelData
            inert: model.busy
            // The tiles are made again as their sets change, so the set opens from the column that holds them.
            onClicked: model.tap(modelData.kind, root)
        }
    }
}
