import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteSummary

// A question with its answer. Only the question of an item with an id can be corrected; Q&A items are
// neither added nor removed here.
Item {
    id: qa

    property var row: ({})
    property int rowIndex: 0
    property var controller

    objectName: "row:" + (row.key || "")
    implicitHeight: row.editing ? editor.implicitHeight + 16 : content.implicitHeight + 16

    Loader {
        id: editor
        active: !!qa.row.editing
        y: 8
        width: qa.width
        sourceComponent: InlineTextEditor {
            width: qa.width
            text: qa.row.question
            submitAction: function(text) { qa.controller.editQuestion(qa.row.id, qa.row.question, text) }
            cancelAction: function() { qa.controller.closeEdit(qa.row.key) }
            dirtyAction: function(dirty) { qa.controller.markDirty(qa.row.key, dirty) }
            Connections {
                target: qa.controller
                function onSaveFinished(key, saved) { if (key === qa.row.key) finishSubmit(saved) }
            }
        }
    }
    Column {
        id: content
        visible: !qa.row.editing
        y: 8
        width: qa.width
        spacing: 3
        Text {
            width: parent.width
            text: qa.row.question
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: AppTheme.bodyMedium.font.pixelSize
            font.bold: true
            color: AppTheme.colors.textPrimary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(qa.row.question)
            TapHandler {
                enabled: !!qa.row.editable
                onTapped: qa.controller.openEdit(qa.row.key)
            }
        }
        Text {
            visible: qa.row.answer !== ""
            width: parent.width
            text: qa.row.answer
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(qa.row.answer)
        }
    }
}
