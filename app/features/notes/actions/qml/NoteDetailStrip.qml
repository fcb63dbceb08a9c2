import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteActions

// "On this note": the note's facts as chips that wrap.
Column {
    id: strip
    objectName: "noteDetailStrip"

    property var facts: []
    property bool dark: AppTheme.dark

    spacing: 8

    Text {
        text: L10n.text("On this note", "ဒီမှတ်စုအကြောင်း")
        font: AppTheme.font(12, Font.Bold)
        color: NoteActionsLook.caption(strip.dark)
    }
    Flow {
        width: strip.width
        spacing: 6
        Repeater {
            model: strip.facts
            NoteDetailChip {
                required property var modelData
                objectName: "noteFact_" + modelData.kind
                icon: modelData.icon
                label: modelData.label
                ink: NoteActionsLook.factInk(modelData.tone, modelData.folderColor, strip.dark)
                dark: strip.dark
                maxWidth: strip.width
            }
        }
    }
}
