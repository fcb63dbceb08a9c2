import QtQuick
import Corvella.NoteSummary

// The summary face of a note: its summary card, with room above and below it for the meta strip, the topics,
// the extracted sections and what can be made from the note, which other parts place.
Column {
    id: view

    property var note
    property var page

    width: parent ? parent.width : implicitWidth
    spacing: 0

    SummaryCard {
        id: card
        objectName: "summaryCard"
        width: view.width
        note: view.note
    }
    Loader {
        id: extraction
        width: view.width
        source: card.controller.sectionComponent("extractionSections")
        onLoaded: item.note = Qt.binding(() => view.note)
    }
    // The note's AI activity, without its version entries, once a part provides the list.
    Item { width: 1; height: 20; visible: activity.active }
    Loader {
        id: activity
        width: view.width
        active: card.controller.aiActivityComponent !== ""
        source: card.controller.aiActivityComponent
        onLoaded: {
            item.note = Qt.binding(() => view.note)
            item.withVersions = false
        }
    }
}
