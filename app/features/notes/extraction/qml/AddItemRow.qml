import QtQuick
import Corvella.Theme
import Corvella.NoteExtraction
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteSummary

// The last row of a text section: "Add item", which opens an empty editor for a line the summary missed.
Item {
    id: addRow

    property var controller
    property string section: ""
    property string key: ""
    property bool editing: false
    property color base: ExtractionLook.actionItemsColor

    objectName: "addRow:" + section
    implicitHeight: editing ? editor.implicitHeight + 16 : 44

    Loader {
        id: editor
        active: addRow.editing
        y: 8
        width: addRow.width
        sourceComponent: InlineTextEditor {
            width: addRow.width
            text: ""
            hintText: L10n.text("Type what the summary missed", "အနှစ်ချုပ်မှာ ကျန်ခဲ့တာကို ရေးပါ")
            submitAction: function(text) { addRow.controller.addString(addRow.section, text) }
            cancelAction: function() { addRow.controller.closeEdit(addRow.key) }
            dirtyAction: function(dirty) { addRow.controller.markDirty(addRow.key, dirty) }
            Connections {
                target: addRow.controller
                function onSaveFinished(key, saved) { if (key === addRow.key) finishSubmit(saved) }
            }
        }
    }
    Text {
        visible: !addRow.editing
        anchors.verticalCenter: parent.verticalCenter
        text: "+  " + L10n.text("Add item", "အသစ်ထည့်မယ်")
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: AppTheme.accentFg(addRow.base)
    }
    TapHandler {
        enabled: !addRow.editing
        onTapped: addRow.controller.openEdit(addRow.key)
    }
}
