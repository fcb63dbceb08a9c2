import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// "New person": a name of at most 40 characters. Closes with the text in `result` (Save, or Enter), or with
// null (Cancel, Escape, a press outside).
AppDialog {
    id: dialog
    objectName: "newPersonDialog"

    property var result: null

    function submit() {
        dialog.result = field.text
        dialog.close()
    }

    title: L10n.text("New person", "လူသစ်")
    tone: DialogStyle.Teal
    onOpened: field.forceActiveFocus()

    content: Rectangle {
        height: 48
        radius: 12
        color: AppTheme.components.fieldFill
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
        ChromelessTextField {
            id: field
            objectName: "newPersonField"
            x: 14
            width: parent.width - 28
            anchors.verticalCenter: parent.verticalCenter
            maximumLength: 40
            hintText: L10n.text("Name", "နာမည်")
            font: AppTheme.font(15, Font.Normal)
            Keys.onReturnPressed: dialog.submit()
            Keys.onEnterPressed: dialog.submit()
        }
    }

    actions: [
        AppDialogAction {
            objectName: "newPersonCancel"
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            onClicked: {
                dialog.result = null
                dialog.close()
            }
        },
        AppDialogAction {
            objectName: "newPersonSave"
            text: L10n.text("Save", "သိမ်းမယ်")
            onClicked: dialog.submit()
        }
    ]
}
