import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.NoteActions

// The context menu of a note card at the pointer: Open, then Move, Rename and Select, then Delete. chosen
// carries the entry's id once the menu has closed, or "" when it was dismissed.
AppMenu {
    id: menu
    objectName: "noteActionsMenu"

    property real pointX: 0
    property real pointY: 0
    property bool dark: AppTheme.dark
    property string choice: ""

    signal chosen(string id)

    function entry(id) {
        choice = id
        close()
    }

    x: Math.max(0, Math.min(pointX, (parent ? parent.width : pointX + width) - width))
    y: Math.max(0, Math.min(pointY, (parent ? parent.height : pointY + height) - height))
    width: Math.max(220, Math.min(280, implicitWidth))
    modal: true
    onClosed: chosen(choice)

    component Entry: MenuItem {
        id: item
        property string entryId: ""
        property string glyph: ""
        property color ink: NoteActionsLook.rowLabel(menu.dark)
        objectName: "noteMenu_" + entryId
        height: 40
        onTriggered: menu.entry(entryId)
        contentItem: Row {
            spacing: 12
            leftPadding: 4
            NoteGlyph {
                anchors.verticalCenter: parent.verticalCenter
                name: item.glyph
                size: 18
                color: item.ink
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                font: AppTheme.font(14, Font.Normal)
                color: item.ink
            }
        }
    }

    Entry {
        entryId: "open"
        glyph: "open-in-new"
        text: L10n.text("Open", "ဖွင့်မယ်")
    }
    MenuSeparator { height: 16 }
    Entry {
        entryId: "move"
        glyph: NoteActionsLook.listGlyph("folder-open")
        text: L10n.text("Move to folder", "ဖိုင်တွဲသို့ ရွှေ့မယ်")
    }
    Entry {
        entryId: "rename"
        glyph: Qt.resolvedUrl("icons/pencil.svg")
        text: L10n.text("Rename", "အမည်ပြောင်းမယ်")
    }
    Entry {
        entryId: "select"
        glyph: "checklist"
        text: L10n.text("Select notes", "မှတ်စုတွေ ရွေးမယ်")
    }
    MenuSeparator { height: 16 }
    Entry {
        entryId: "delete"
        glyph: NoteActionsLook.listGlyph("delete-outline")
        text: L10n.text("Delete note", "မှတ်စု ဖျက်မယ်")
        ink: NoteActionsLook.menuRed(menu.dark)
    }
}
