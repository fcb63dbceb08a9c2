import QtQuick
import Corvella.NoteAiColumn
import Corvella.NoteSuggestions
import Corvella.Theme
import Corvella.L10n

// "Suggested for this note": the lead tiles (who spoke, study), then one tile per suggestion of the server,
// ticked when the note already has its chat or document. While loading, bars stand in for the tiles; with no
// suggestions the host's fallback shows.
Column {
    id: root
    objectName: "noteSuggestionsStrip"

    property var note
    property string surface: "simple"
    property real topSpacing: 14
    property string caption: ""
    property bool hideAsk: false
    // What shows when there are no suggestions; none: nothing.
    property Component fallback: null
    readonly property alias model: model

    readonly property string whoAddress: model.whoTile ? NoteAiColumns.seamComponent("whoSpokeTile") : ""
    readonly property string studyAddress: model.studyTiles ? NoteAiColumns.seamComponent("studyTiles") : ""
    readonly property bool leads: model.whoTile || model.studyTiles

    NoteSuggestionsStripModel {
        id: model
        note: root.note
        surface: root.surface
        hideAsk: root.hideAsk
    }

    // The lead tiles, in a frame of their own or above the tiles.
    Component {
        id: leadTiles
        Column {
            width: parent ? parent.width : 0
            spacing: 7
            Loader {
                width: parent.width
                active: root.whoAddress !== ""
                visible: active
                source: root.whoAddress
                onLoaded: { item.note = Qt.binding(() => root.note); item.surface = root.surface }
            }
            Loader {
                width: parent.width
                active: root.studyAddress !== ""
                visible: active
                source: root.studyAddress
                onLoaded: { item.note = Qt.binding(() => root.note); item.surface = root.surface }
            }
        }
    }

    SuggestionFrame {
        objectName: "suggestionsFrame"
        visible: model.status !== "fallback" || root.leads
        width: parent.width
        topSpacing: root.topSpacing
        caption: root.caption
        moreAction: () => model.openMore(root)

        Loader {
            width: parent.width
            active: root.leads
            visible: active
            sourceComponent: leadTiles
        }
        SuggestionSkeleton {
            visible: model.status === "loading"
            width: parent.width
        }
        Repeater {
            model: root.model.status === "tiles" ? root.model.tiles : []
            SuggestionTile {
                required property var modelData
                width: parent.width
                tile: modelData
                tapAction: () => root.model.open(modelData.position, this)
            }
        }
    }

    Item { visible: model.status === "fallback" && root.leads && root.fallback !== null; width: 1; height: 12 }
    Loader {
        objectName: "suggestionsFallback"
        width: parent.width
        active: model.status === "fallback" && root.fallback !== null
        visible: active
        sourceComponent: root.fallback
    }
}
