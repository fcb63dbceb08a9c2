import QtQuick
import Corvella.Theme
import Corvella.NoteExtraction
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteSummary

// One text line of a section: tap to correct it in place; an open question also offers "Ask" (or "See
// answer" once a conversation about it exists); a quote shows in quotation marks.
Item {
    id: line

    property var row: ({})
    property int rowIndex: 0
    property var controller
    property string section: ""
    property color base: ExtractionLook.actionItemsColor
    property bool quote: false
    property bool ask: false

    objectName: "row:" + (row.key || "")
    implicitHeight: row.editing ? editor.implicitHeight + 16 : Math.max(44, content.implicitHeight + 16)

    Loader {
        id: editor
        active: !!line.row.editing
        y: 8
        width: line.width
        sourceComponent: InlineTextEditor {
            width: line.width
            text: line.row.text
            submitAction: function(text) { line.controller.editString(line.section, line.row.index, line.row.text, text) }
            cancelAction: function() { line.controller.closeEdit(line.row.key) }
            // Closing the editor makes the row anew: everything the removal needs is taken first.
            deleteAction: function() {
                const controller = line.controller
                const section = line.section
                const row = line.row
                controller.closeEdit(row.key)
                controller.deleteString(section, row.index, row.text)
            }
            dirtyAction: function(dirty) { line.controller.markDirty(line.row.key, dirty) }
            Connections {
                target: line.controller
                function onSaveFinished(key, saved) { if (key === line.row.key) finishSubmit(saved) }
            }
        }
    }

    Row {
        id: content
        visible: !line.row.editing
        y: 8
        width: line.width
        spacing: 10
        Rectangle {
            visible: !line.quote
            width: 6; height: 6; radius: 3
            y: 8
            color: AppTheme.accentFg(line.base)
        }
        Text {
            id: body
            objectName: "rowText"
            width: content.width - (line.quote ? 0 : 16) - (askPill.visible ? askPill.width + 10 : 0)
            text: line.quote ? "“" + line.row.text + "”" : line.row.text
            wrapMode: Text.Wrap
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: AppTheme.bodyMedium.font.pixelSize
            font.italic: line.quote
            color: AppTheme.colors.textPrimary
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.readingBodyLineHeight(line.row.text)
            TapHandler { onTapped: line.controller.openEdit(line.row.key) }
        }
        PillTapTarget {
            id: askPill
            objectName: "askPill"
            visible: line.ask
            accessibleLabel: pillText.text
            tapAction: function() { line.controller.ask(line.row.text) }
            Rectangle {
                implicitWidth: pillText.implicitWidth + 20
                implicitHeight: 28
                radius: 14
                color: AppTheme.accentBg(line.base)
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    text: line.row.asked ? "✓ " + L10n.text("See answer", "အဖြေကြည့်မယ်") : "↗ " + L10n.text("Ask", "မေးမယ်")
                    font.pixelSize: 12
                    font.bold: true
                    color: AppTheme.accentFg(line.base)
                }
            }
        }
    }
}
