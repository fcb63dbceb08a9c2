import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// "Rename chat": the title in a field of one or two lines and at most 80 characters, all of it selected.
// Closes with the text as typed in `result` (Save, or Return even when empty), or with null (Cancel,
// Escape, a press outside).
AppDialog {
    id: dialog
    objectName: "renameChatDialog"

    property string currentTitle: ""
    property var result: null

    function submit() {
        dialog.result = field.text
        dialog.close()
    }

    title: L10n.text("Rename chat", "စကားဝိုင်း အမည်ပြောင်းမယ်")
    tone: DialogStyle.Teal
    onOpened: {
        field.forceActiveFocus()
        field.selectAll()
    }

    content: Column {
        spacing: 6
        Rectangle {
            width: parent.width
            height: Math.max(48, fieldView.height + 20)
            radius: 12
            color: AppTheme.components.fieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
            // One or two lines: a longer title scrolls within them, following the cursor.
            Flickable {
                id: fieldView
                x: 14
                width: parent.width - 28
                height: field.lineCount > 2 ? Math.ceil(field.contentHeight / field.lineCount * 2) : field.implicitHeight
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                contentWidth: width
                contentHeight: field.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                T.TextArea.flickable: T.TextArea {
                    id: field
                    objectName: "renameChatField"
                    text: ChatRenameRules.clip(dialog.currentTitle)
                    wrapMode: TextEdit.Wrap
                    padding: 0
                    implicitHeight: Math.max(contentHeight, placeholder.implicitHeight)
                    color: AppTheme.colors.onSurface
                    selectionColor: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.3)
                    selectedTextColor: color
                    font.family: AppTheme.bodyLarge.font.family
                    font.pixelSize: 15 * AppTheme.textScale
                    Accessible.name: dialog.title
                    onTextChanged: {
                        const clipped = ChatRenameRules.clip(text)
                        if (clipped !== text) {
                            const at = Math.min(cursorPosition, clipped.length)
                            text = clipped
                            cursorPosition = at
                        }
                    }
                    Keys.onReturnPressed: dialog.submit()
                    Keys.onEnterPressed: dialog.submit()

                    Text {
                        id: placeholder
                        width: parent.width
                        visible: field.text === ""
                        text: L10n.text("Chat name", "စကားဝိုင်း အမည်")
                        wrapMode: Text.Wrap
                        font: field.font
                        color: AppTheme.colors.textSecondary
                    }
                }
            }
        }
        Text {
            objectName: "renameChatCounter"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: ChatRenameRules.length(field.text) + "/" + ChatRenameRules.maxLength
            font: AppTheme.font(12, Font.Normal)
            color: AppTheme.colors.textSecondary
        }
    }

    actions: [
        AppDialogAction {
            objectName: "renameChatCancel"
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            onClicked: {
                dialog.result = null
                dialog.close()
            }
        },
        AppDialogAction {
            objectName: "renameChatSave"
            text: L10n.text("Save", "သိမ်းမယ်")
            enabled: ChatRenameRules.canSave(field.text)
            onClicked: dialog.submit()
        }
    ]
}
