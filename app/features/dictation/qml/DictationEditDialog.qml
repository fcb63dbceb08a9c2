import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n

// "Edit dictation": the text in a field of three to ten lines. Closes with the text exactly as typed in
// `result` (Save), or with null (Cancel, Escape, a press outside).
AppDialog {
    id: dialog
    objectName: "editDictationDialog"

    property string originalText: ""
    property var result: null

    title: L10n.text("Edit dictation", "အသံစာ ပြင်မယ်")
    tone: DialogStyle.Teal
    width: Math.min(480, (parent ? parent.width : 480) - 48)
    onOpened: field.forceActiveFocus()

    content: Column {
        spacing: 10
        Rectangle {
            width: parent.width
            readonly property real lineHeight: field.lineCount > 0 ? field.contentHeight / field.lineCount : 20
            height: Math.min(Math.max(fieldView.contentHeight, lineHeight * 3), lineHeight * 10) + 20
            radius: 12
            color: AppTheme.components.fieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
            Flickable {
                id: fieldView
                x: 14
                y: 10
                width: parent.width - 28
                height: parent.height - 20
                clip: true
                contentWidth: width
                contentHeight: field.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                T.TextArea.flickable: T.TextArea {
                    id: field
                    objectName: "editDictationField"
                    text: dialog.originalText
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    padding: 0
                    color: AppTheme.colors.onSurface
                    selectionColor: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.3)
                    selectedTextColor: color
                    font.family: AppTheme.bodyLarge.font.family
                    font.pixelSize: 15 * AppTheme.textScale
                    Accessible.name: dialog.title
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Fix a name or term and it's saved to Vocabulary, so the next dictation gets it right.",
                            "နာမည် ဒါမှမဟုတ် ဝေါဟာရ တစ်ခုကို ပြင်လိုက်ရင် ဝေါဟာရထဲ သိမ်းထားလို့ နောက် အသံစာမှာ မှန်မှန် ရေးပေးပါမယ်။")
            font: AppTheme.font(13)
            color: AppTheme.colors.textSecondary
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }

    actions: [
        AppDialogAction {
            objectName: "editDictationCancel"
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            onClicked: {
                dialog.result = null
                dialog.close()
            }
        },
        AppDialogAction {
            objectName: "editDictationSave"
            text: L10n.text("Save", "သိမ်းမယ်")
            onClicked: {
                dialog.result = field.text
                dialog.close()
            }
        }
    ]
}
