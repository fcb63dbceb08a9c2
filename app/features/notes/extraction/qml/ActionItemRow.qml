import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteSummary

// One action item: its check box (the to-do's, ticked at once and put back when saving fails), its text and
// owner, and "To-do" or "In To-do" once the note's to-dos have loaded. An item with an id can be corrected
// and removed.
Item {
    id: item

    property var row: ({})
    property int rowIndex: 0
    property var controller
    // None (undefined) follows the to-do; otherwise the tap's value until the to-do's new state arrives.
    property var optimistic: undefined
    readonly property bool checked: optimistic !== undefined ? optimistic : !!row.done
    readonly property color teal: "#239196"

    function tick() {
        if (!item.controller.promotionsLoaded)
            return
        if (!item.row.isTodo) {
            item.controller.promote(item.row.key)
            return
        }
        item.optimistic = !item.checked
        item.controller.toggle(item.row.key)
    }

    objectName: "row:" + (row.key || "")
    implicitHeight: row.editing ? editor.implicitHeight + 16 : Math.max(44, content.implicitHeight + 8)
    // The to-do's new state has arrived: the box follows it again.
    onRowChanged: optimistic = undefined

    Connections {
        target: item.controller
        function onToggleFailed(key) { if (key === item.row.key) item.optimistic = undefined }
    }

    Loader {
        id: editor
        active: !!item.row.editing
        y: 8
        width: item.width
        sourceComponent: InlineTextEditor {
            width: item.width
            text: item.row.text
            submitAction: function(text) { item.controller.editItem(item.row.id, item.row.text, text) }
            cancelAction: function() { item.controller.closeEdit(item.row.key) }
            deleteAction: function() { item.controller.deleteItem(item.row.id) }
            dirtyAction: function(dirty) { item.controller.markDirty(item.row.key, dirty) }
            Connections {
                target: item.controller
                function onSaveFinished(key, saved) { if (key === item.row.key) finishSubmit(saved) }
            }
        }
    }

    Row {
        id: content
        visible: !item.row.editing
        y: 4
        width: item.width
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
                color: item.checked ? (item.row.isTodo && !item.row.done ? AppTheme.accentFg(item.teal) : AppTheme.colors.textSecondary) : "transparent"
                border.width: 2
                border.color: item.row.isTodo && !item.row.done ? AppTheme.accentFg(item.teal) : AppTheme.colors.textSecondary
                Text {
                    anchors.centerIn: parent
                    visible: item.checked
                    text: "✓"
                    font.pixelSize: 13
                    font.bold: true
                    color: AppTheme.colors.surface
                }
            }
            TapHandler { onTapped: item.tick() }
        }
        Column {
            width: content.width - 44 - pill.width - 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "rowText"
                width: parent.width
                text: item.row.text
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium.font
                font.strikeout: item.checked
                color: item.checked ? AppTheme.colors.textSecondary : AppTheme.colors.textPrimary
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.readingBodyLineHeight(item.row.text)
                TapHandler {
                    enabled: !!item.row.hasId
                    onTapped: item.controller.openEdit(item.row.key)
                }
            }
            Rectangle {
                objectName: "ownerChip"
                visible: item.row.owner !== ""
                width: Math.min(ownerText.implicitWidth + 26, parent.width)
                height: 22
                radius: 11
                color: item.checked ? "transparent" : AppTheme.accentBg(item.teal)
                border.width: item.checked ? 1 : 0
                border.color: AppTheme.components.cardBorder
                Row {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Rectangle {
                        width: 6; height: 6; radius: 3
                        anchors.verticalCenter: parent.verticalCenter
                        color: item.checked ? AppTheme.colors.textSecondary : AppTheme.accentFg(item.teal)
                    }
                    Text {
                        id: ownerText
                        width: Math.min(implicitWidth, item.width - 140)
                        text: item.row.owner
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: item.checked ? AppTheme.colors.textSecondary : AppTheme.accentFg(item.teal)
                    }
                }
            }
        }
        Item {
            id: pill
            width: item.controller.promotionsLoaded ? todoPill.implicitWidth : 8
            height: 44
            PillTapTarget {
                id: todoPill
                objectName: item.row.isTodo ? "inTodoPill" : "todoPill"
                visible: item.controller.promotionsLoaded
                anchors.verticalCenter: parent.verticalCenter
                accessibleLabel: pillText.text
                tapAction: function() {
                    if (item.row.isTodo)
                        item.controller.openTodo(item.row.key)
                    else
                        item.controller.promote(item.row.key)
                }
                Rectangle {
                    implicitWidth: pillText.implicitWidth + 20
                    implicitHeight: 28
                    radius: 14
                    color: AppTheme.accentBg(item.teal)
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: item.row.isTodo ? "✓ " + L10n.text("In To-do", "ဆောင်ရွက်ရန်ထဲမှာ")
                                              : "+ " + L10n.text("To-do", "ဆောင်ရွက်ရန်")
                        font.pixelSize: 12
                        font.bold: true
                        color: AppTheme.accentFg(item.teal)
                    }
                }
            }
        }
    }
}
