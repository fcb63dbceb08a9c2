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

    SummarySlot { slot: "metaStrip"; width: view.width; note: view.note; page: view.page }
    SummarySlot { slot: "droppedEditNotice"; width: view.width; note: view.note; page: view.page }
    SummaryCard {
        id: card
        objectName: "summaryCard"
        width: view.width
        note: view.note
    }
    SummarySlot { slot: "topics"; width: view.width; note: view.note; page: view.page }
    SummarySlot { slot: "extractionSections"; width: view.width; note: view.note; page: view.page }
    SummarySlot { slot: "doMore"; width: view.width; note: view.note; page: view.page }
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
