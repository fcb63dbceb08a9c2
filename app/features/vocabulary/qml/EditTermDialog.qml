import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Vocabulary

// "Edit word": a saved term's spelling, corrected in place. A failure keeps the dialog open with what was
// typed and says why.
AppDialog {
    id: dialog
    objectName: "editTermDialog"

    property string termId: ""
    property string current: ""
    property var model: null
    readonly property bool saving: model ? model.editSaving : false
    readonly property string errorText: model ? model.editError : ""
    readonly property bool canSave: model ? model.canSave(dialog.current, field.text) && !saving : false
    readonly property string counterText: VocabularyRowRules.counterText(field.length)

    title: L10n.text("Edit word", "စကားလုံး ပြင်မယ်")
    tone: DialogStyle.Teal
    width: Math.min(360, (parent ? parent.width : 360) - 48)
    onOpened: field.forceActiveFocus()
    Component.onCompleted: {
        if (model)
            model.startEdit()
        field.text = current
    }

    function save() {
        if (dialog.canSave)
            dialog.model.saveEdit(dialog.termId, dialog.current, field.text)
    }

    Connections {
        target: dialog.model
        function onEditSaved() { dialog.close() }
    }

    content: Column {
        spacing: 6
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
                objectName: "editField"
                x: 14
                width: parent.width - 28
                anchors.verticalCenter: parent.verticalCenter
                font: AppTheme.font(L10n.readingBodyFontPixelSize)
                maximumLength: VocabularyRowRules.maxLength
                enabled: !dialog.saving
                EnterKey.type: Qt.EnterKeyDone
                onTextEdited: if (dialog.model) dialog.model.clearEditError()
                onAccepted: dialog.save()
                Accessible.name: dialog.title
            }
        }
        Text {
            objectName: "editCounter"
            visible: dialog.counterText !== ""
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: dialog.counterText
            font: AppTheme.font(12)
            color: AppTheme.colors.textSecondary
        }
        Text {
            width: parent.width
            text: L10n.text("Spell it the way it should appear in your notes.",
                            "မှတ်စုထဲမှာ ပေါ်စေချင်တဲ့ အတိုင်း စာလုံးပေါင်းပါ။")
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: AppTheme.font(13)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.FormHint, text))
            color: AppTheme.colors.textSecondary
        }
        Text {
            objectName: "editError"
            visible: dialog.errorText !== ""
            width: parent.width
            text: dialog.errorText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: AppTheme.font(12)
            color: AppTheme.colors.errorText
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    actions: [
        AppDialogAction {
            objectName: "editCancel"
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            enabled: !dialog.saving
            onClicked: dialog.close()
        },
        AppDialogAction {
            objectName: "editSave"
            text: dialog.saving ? "" : L10n.text("Save", "သိမ်းမယ်")
            enabled: dialog.canSave
            onClicked: dialog.save()
            Spinner {
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: dialog.saving
                running: visible
                strokeWidth: 2
                color: AppTheme.colors.primary
            }
        }
    ]
}
