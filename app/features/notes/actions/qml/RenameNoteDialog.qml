import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteActions

// "Rename note": the title in a field of at most 120 characters, saved through the notes list. A failure keeps
// the dialog open with what was typed and says why.
AppDialog {
    id: dialog
    objectName: "renameNoteDialog"

    property var note: null
    // For previews, instead of a note: a backend row.
    property var sampleRow: null
    // Made once the note is given.
    property var renameState: null
    readonly property bool dark: AppTheme.dark
    readonly property bool saving: renameState ? renameState.saving : false
    readonly property string errorText: renameState ? renameState.error : ""
    readonly property bool canSave: renameState ? renameState.canSave : false

    title: L10n.text("Rename note", "မှတ်စု အမည်ပြောင်းမယ်")
    tone: DialogStyle.Teal
    width: Math.min(360, (parent ? parent.width : 360) - 48)
    onOpened: field.forceActiveFocus()
    Component.onCompleted: {
        if (sampleRow)
            flow.sampleRow = sampleRow
        else
            flow.note = note
        renameState = flow.renameState()
    }

    NoteActionsModel {
        id: flow
    }

    Connections {
        target: dialog.renameState
        function onClosed() { dialog.close() }
    }

    content: Column {
        spacing: 0
        Rectangle {
            width: parent.width
            height: Math.max(48, field.implicitHeight + 20)
            radius: 12
            color: AppTheme.components.fieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
            opacity: dialog.saving ? 0.6 : 1
            ChromelessTextField {
                id: field
                objectName: "renameField"
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                font.family: AppTheme.bodyLarge.font.family
                font.pixelSize: 15 * AppTheme.textScale
                maximumLength: 120
                enabled: !dialog.saving
                text: dialog.renameState ? dialog.renameState.text : ""
                onTextEdited: dialog.renameState.text = text
                onAccepted: dialog.renameState.submit()
                Accessible.name: dialog.title
            }
        }
        Item { width: 1; height: 10; visible: errorRow.visible }
        Row {
            id: errorRow
            visible: dialog.errorText !== ""
            width: parent.width
            spacing: 6
            Text {
                y: 2
                text: "\u24D8"
                font.pixelSize: 16
                color: NoteActionsLook.red(dialog.dark)
                Accessible.ignored: true
            }
            Text {
                objectName: "renameError"
                width: parent.width - 22
                text: dialog.errorText
                wrapMode: Text.Wrap
                font: AppTheme.font(13, Font.Normal)
                color: NoteActionsLook.red(dialog.dark)
                lineHeightMode: Text.ProportionalHeight
                lineHeight: NoteActionsLook.errorLineHeight(text)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    actions: [
        AppDialogAction {
            objectName: "renameCancel"
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            enabled: !dialog.saving
            onClicked: dialog.close()
        },
        AppDialogAction {
            objectName: "renameSave"
            text: dialog.saving ? "" : L10n.text("Save", "သိမ်းမယ်")
            enabled: dialog.canSave
            onClicked: dialog.renameState.submit()
            Spinner {
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: dialog.saving
                running: visible
                strokeWidth: 2
                color: PopupLook.accent(dialog.dark)
            }
        }
    ]
}
