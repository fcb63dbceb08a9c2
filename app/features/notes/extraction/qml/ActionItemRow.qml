import QtQuick
import Corvella.Theme
import Corvella.NoteExtraction
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteSummary
import Corvella.Todos

// One action item: its check box (the to-do's, ticked at once and put back when saving fails), its text and
// owner, and "To-do" or "In To-do" once the note's to-dos have loaded. An item with an id can be corrected
// and removed.
Item {
    id: actionRow

    property var row: ({})
    property int rowIndex: 0
    property var controller
    // None (undefined) follows the to-do; otherwise the tap's value until the to-do's new state arrives.
    property var optimistic: undefined
    readonly property bool checked: optimistic !== undefined ? optimistic : !!row.done
    readonly property color teal: ExtractionLook.actionItemsColor

    function tick() {
        if (!actionRow.controller.promotionsLoaded)
            return
        if (!actionRow.row.isTodo) {
            actionRow.controller.promote(actionRow.row.key)
            return
        }
        actionRow.optimistic = !actionRow.checked
        actionRow.controller.toggle(actionRow.row.key)
    }

    objectName: "row:" + (row.key || "")
    implicitHeight: row.editing ? editor.implicitHeight + 16 : Math.max(44, content.implicitHeight + 8)
    property string shownKey: ""
    property bool shownDone: false
    // Another item, or its to-do's new state has arrived: the box follows the to-do again.
    onRowChanged: {
        if (row.key !== shownKey || !!row.done !== shownDone)
            optimistic = undefined
        shownKey = row.key || ""
        shownDone = !!row.done
    }

    Connections {
        target: actionRow.controller
        function onToggleFailed(key) { if (key === actionRow.row.key) actionRow.optimistic = undefined }
    }

    Loader {
        id: editor
        active: !!actionRow.row.editing
        y: 8
        width: actionRow.width
        sourceComponent: InlineTextEditor {
            width: actionRow.width
            text: actionRow.row.text
            submitAction: function(text) { actionRow.controller.editItem(actionRow.row.id, actionRow.row.text, text) }
            cancelAction: function() { actionRow.controller.closeEdit(actionRow.row.key) }
            deleteAction: function() { actionRow.controller.deleteItem(actionRow.row.id) }
            dirtyAction: function(dirty) { actionRow.controller.markDirty(actionRow.row.key, dirty) }
            Connections {
                target: actionRow.controller
                function onSaveFinished(key, saved) { if (key === actionRow.row.key) finishSubmit(saved) }
            }
        }
    }

    Row {
        id: content
        visible: !actionRow.row.editing
        y: 4
        width: actionRow.width
        spacing: 4
        Item {
            objectName: "checkBox"
            width: 44
            height: 44
            Rectangle {
                anchors.centerIn: parent
                width: 20
                height: 20
                radius: 5
                color: actionRow.checked ? (actionRow.row.isTodo && !actionRow.row.done ? AppTheme.accentFg(actionRow.teal) : AppTheme.colors.textSecondary) : "transparent"
                border.width: 2
                border.color: actionRow.row.isTodo && !actionRow.row.done ? AppTheme.accentFg(actionRow.teal) : AppTheme.colors.textSecondary
                Text {
                    anchors.centerIn: parent
                    visible: actionRow.checked
                    text: "✓"
                    font.pixelSize: 13
                    font.bold: true
                    color: AppTheme.colors.surface
                }
            }
            TapHandler { onTapped: actionRow.tick() }
        }
        Column {
            width: content.width - 44 - pill.width - 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "rowText"
                width: parent.width
                text: actionRow.row.text
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                font.strikeout: actionRow.checked
                color: actionRow.checked ? AppTheme.colors.textSecondary : AppTheme.colors.textPrimary
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.readingBodyLineHeight(actionRow.row.text)
                TapHandler {
                    enabled: !!actionRow.row.hasId
                    onTapped: actionRow.controller.openEdit(actionRow.row.key)
                }
            }
            // The assignee pill of the to-do rows, so that a name has one colour on both screens.
            SigneeChip {
                objectName: "ownerChip"
                name: actionRow.row.owner
                done: actionRow.checked
                maximumWidth: Math.min(parent.width, actionRow.width - 114)
            }
        }
        Item {
            id: pill
            width: actionRow.controller.promotionsLoaded ? todoPill.implicitWidth : 8
            height: 44
            PillTapTarget {
                id: todoPill
                objectName: actionRow.row.isTodo ? "inTodoPill" : "todoPill"
                visible: actionRow.controller.promotionsLoaded
                anchors.verticalCenter: parent.verticalCenter
                accessibleLabel: pillText.text
                tapAction: function() {
                    if (actionRow.row.isTodo)
                        actionRow.controller.openTodo(actionRow.row.key)
                    else
                        actionRow.controller.promote(actionRow.row.key)
                }
                Rectangle {
                    implicitWidth: pillText.implicitWidth + 20
                    implicitHeight: 28
                    radius: 14
                    color: AppTheme.accentBg(actionRow.teal)
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: actionRow.row.isTodo ? "✓ " + L10n.text("In To-do", "ဆောင်ရွက်ရန်ထဲမှာ")
                                              : "+ " + L10n.text("To-do", "ဆောင်ရွက်ရန်", "extracted sections")
                        font.pixelSize: 12
                        font.bold: true
                        color: AppTheme.accentFg(actionRow.teal)
                    }
                }
            }
        }
    }
}
