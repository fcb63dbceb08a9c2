import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteActions

// The actions sheet's content: the note's title, what is known about it, and the four actions. Each action
// closes the sheet with its id; the caller runs it.
Item {
    id: body
    objectName: "noteActionsSheet"

    property var note: null
    // For previews, instead of a note: a backend row.
    property var sampleRow: null
    readonly property bool dark: AppTheme.dark

    implicitWidth: 420
    implicitHeight: column.implicitHeight + 10 + 8

    function choose(id) { ModalSheets.close(body, id) }

    NoteActionsModel {
        id: model
        Component.onCompleted: {
            if (body.sampleRow)
                sampleRow = body.sampleRow
            else
                note = body.note
        }
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.surface
        // Only the top corners are round: the bottom ones are squared off below.
        radius: 24
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 24
            color: parent.color
        }
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 10 }

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle {
                width: 38
                height: 4
                radius: 2
                color: NoteActionsLook.grip(body.dark)
            }
        }
        Item { width: 1; height: 14 }

        Text {
            objectName: "noteActionsTitle"
            x: 20
            width: parent.width - 40
            text: model.title
            font: AppTheme.font(15, Font.DemiBold)
            color: NoteActionsLook.rowLabel(body.dark)
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeightMode: Text.ProportionalHeight
            lineHeight: NoteActionsLook.titleLineHeight(text)
        }
        Item { width: 1; height: 12 }

        NoteDetailStrip {
            x: 20
            width: parent.width - 40
            facts: model.facts
            dark: body.dark
        }
        Item { width: 1; height: 14 }

        Rectangle {
            width: parent.width
            height: 1
            color: NoteActionsLook.divider(body.dark)
        }
        Item { width: 1; height: 6 }

        NoteActionRow {
            objectName: "noteActionMove"
            glyph: NoteActionsLook.listGlyph("folder-open")
            label: L10n.text("Move to folder", "ဖိုင်တွဲသို့ ရွှေ့မယ်")
            dark: body.dark
            onClicked: body.choose("move")
        }
        NoteActionRow {
            objectName: "noteActionRename"
            glyph: Qt.resolvedUrl("icons/pencil.svg")
            label: L10n.text("Rename", "အမည်ပြောင်းမယ်")
            dark: body.dark
            onClicked: body.choose("rename")
        }
        NoteActionRow {
            objectName: "noteActionSelect"
            glyph: "checklist"
            label: L10n.text("Select notes", "မှတ်စုတွေ ရွေးမယ်")
            dark: body.dark
            onClicked: body.choose("select")
        }
        NoteActionRow {
            objectName: "noteActionDelete"
            glyph: NoteActionsLook.listGlyph("delete-outline")
            label: L10n.text("Delete note", "မှတ်စု ဖျက်မယ်")
            destructive: true
            dark: body.dark
            onClicked: body.choose("delete")
        }
        Item { width: 1; height: 4 }
    }
}
