import QtQuick
import Corvella.Chat

// The notes an answer drew on, as chips that wrap; the excluded note (the one a note's own chat is about) is
// left out, and nothing is drawn when no note remains. A chip without a note id does not react.
Flow {
    id: root

    property var sources: []
    property string excludedNoteId: ""
    readonly property var chips: ChatViews.citationChips(sources || [], excludedNoteId)

    signal openNote(string noteId)

    objectName: "noteCitationChips"
    visible: chips.length > 0
    spacing: 6

    Repeater {
        model: root.chips
        ChatNoteChip {
            required property var modelData
            required property int index
            objectName: "noteCitationChip" + index
            label: modelData.title
            widthFactor: 0.7
            tapAction: modelData.tappable ? (() => root.openNote(modelData.noteId)) : null
        }
    }
}
