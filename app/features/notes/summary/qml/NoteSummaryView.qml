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
        objectName: "summaryCard"
        width: view.width
        note: view.note
    }
}
