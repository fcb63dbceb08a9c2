import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteSummary

// The last row of a text section: "Add item", which opens an empty editor for a line the summary missed.
Item {
    id: add

    property var controller
    property string section: ""
    property string key: ""
    property bool editing: false
    property color base: "#239196"

    objectName: "addRow:" + section
    implicitHeight: editing ? editor.implicitHeight + 16 : 44

    Loader {
        id: editor
        active: add.editing
        y: 8
        width: add.width
        sourceComponent: InlineTextEditor {
            width: add.width
            text: ""
            hintText: L10n.text("Type what the summary missed", "အနှစ်ချုပ်မှာ ကျန်ခဲ့တာကို ရေးပါ")
            submitAction: function(text) { add.controller.addString(add.section, text) }
            cancelAction: function() { add.controller.closeEdit(add.key) }
            dirtyAction: function(dirty) { add.controller.markDirty(add.key, dirty) }
            Connections {
                target: add.controller
                function onSaveFinished(key, saved) { if (key === add.key) finishSubmit(saved) }
            }
        }
    }
    Text {
        visible: !add.editing
        anchors.verticalCenter: parent.verticalCenter
        text: "+  " + L10n.text("Add item", "အသစ်ထည့်မယ်")
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: AppTheme.accentFg(add.base)
    }
    TapHandler {
        enabled: !add.editing
        onTapped: add.controller.openEdit(add.key)
    }
}
