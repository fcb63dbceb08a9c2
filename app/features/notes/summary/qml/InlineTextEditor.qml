import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// One line of a note edited in place: the field with the line's text, "Done" and "Cancel", and "Delete" for
// lines that can be removed. "Done" on an empty or unchanged text just closes; a save that fails leaves the
// editor open with what was typed. In single-line mode Return saves as "Done" does (ignored during a save).
Column {
    id: editor

    property string text: ""
    property bool multiline: false
    property string hintText: L10n.text("Tap to fix a word", "စာလုံးပြင်ဖို့ တို့လိုက်ပါ")
    // Given the trimmed new text; the owner answers through finishSubmit(saved).
    property var submitAction: null
    property var cancelAction: null
    property var deleteAction: null
    property var dirtyAction: null

    property bool busy: false
    property bool lastDirty: false
    readonly property alias fieldText: field.text

    function submit() {
        if (editor.busy)
            return
        const trimmed = field.text.trim()
        if (trimmed === "" || trimmed === editor.text.trim()) {
            if (editor.cancelAction)
                editor.cancelAction()
            return
        }
        editor.busy = true
        if (editor.submitAction)
            editor.submitAction(trimmed)
    }
    // Multi-line: a line break. Single-line: "Done", ignored while a save runs.
    function returnPressed(event) {
        if (editor.multiline) {
            event.accepted = false
            return
        }
        editor.submit()
    }
    // The owner's answer to a submit: saved closes the editor, else it stays open with the text.
    function finishSubmit(saved) {
        editor.busy = false
        if (saved && editor.cancelAction)
            editor.cancelAction()
    }

    spacing: 8

    Rectangle {
        width: editor.width
        height: field.implicitHeight + 12
        radius: 10
        color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.06)
        border.width: 1
        border.color: AppTheme.colors.primary

        TextArea {
            id: field
            objectName: "inlineField"
            anchors.fill: parent
            anchors.margins: 2
            text: editor.text
            placeholderText: editor.hintText
            wrapMode: TextEdit.Wrap
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textPrimary
            background: null
            leftPadding: 10
            rightPadding: 10
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            Component.onCompleted: {
                cursorPosition = length
                forceActiveFocus()
            }
            onTextChanged: {
                const dirty = text.trim() !== editor.text.trim()
                if (dirty !== editor.lastDirty) {
                    editor.lastDirty = dirty
                    if (editor.dirtyAction)
                        editor.dirtyAction(dirty)
                }
            }
            Keys.onReturnPressed: event => editor.returnPressed(event)
            Keys.onEnterPressed: event => editor.returnPressed(event)
        }
    }

    Row {
        spacing: 8
        PillButton {
            objectName: "inlineDone"
            width: Math.max(76, implicitWidth)
            height: 44
            text: L10n.text("Done", "ပြီးပါပြီ")
            busy: editor.busy
            pressAction: editor.busy ? null : function() { editor.submit() }
        }
        PillButton {
            objectName: "inlineCancel"
            width: Math.max(76, implicitWidth)
            height: 44
            kind: PillStyle.Outline
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            pressAction: editor.busy ? null : function() { if (editor.cancelAction) editor.cancelAction() }
        }
    }

    PillButton {
        objectName: "inlineDelete"
        visible: editor.deleteAction !== null
        anchors.right: parent.right
        height: 44
        kind: PillStyle.Danger
        text: L10n.text("Delete", "ဖျက်မယ်")
        pressAction: editor.busy || !editor.deleteAction ? null : function() { editor.deleteAction() }
    }
}
