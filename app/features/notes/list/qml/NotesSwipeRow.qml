import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.NotesList

// One note of the list. Outside selection mode the card can be swiped towards the start to delete the note:
// it asks first, and any refusal or failure brings the card back. The swipe is a horizontal drag of its own,
// so that the card keeps its taps, long presses and buttons.
Item {
    id: row

    required property var note
    required property string noteId
    required property NotesScreenModel notes
    readonly property bool dark: AppTheme.dark
    // How far the card has moved towards the start (0 ... -width).
    property real offset: 0
    readonly property bool swiping: drag.active || offset < 0

    objectName: "notesRow_" + noteId
    implicitHeight: card.implicitHeight

    // Under the moving card; made when a swipe starts, since a list makes many rows and few are swiped.
    Loader {
        active: row.offset < 0
        x: 20
        y: 4
        width: row.width - 40
        height: row.height - 8
        sourceComponent: Rectangle {
            objectName: "notesSwipePanel"
            radius: 16
            color: NotesListLook.swipe()
            NoteGlyph {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                name: Qt.resolvedUrl("icons/delete-outline.svg")
                color: "white"
            }
        }
    }

    NotesCard {
        id: card
        x: 20 + row.offset
        width: row.width - 40
        note: row.note
        notes: row.notes
    }

    DragHandler {
        id: drag
        target: null
        enabled: !row.notes.selecting
        yAxis.enabled: false
        onTranslationChanged: if (active) row.offset = Math.min(0, translation.x)
        onActiveChanged: {
            if (active)
                return
            if (row.offset < -row.width / 2) {
                row.offset = -row.width
                row.confirmDelete()
            } else {
                row.close()
            }
        }
    }

    Behavior on offset {
        enabled: !drag.active
        NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
    }

    function close() { offset = 0 }

    function confirmDelete() {
        if (!AppToast.requireOnline(row)) {
            close()
            return
        }
        ConfirmDialog.show(row, {
            title: NoteDeleteTexts.title(row.note ? row.note.title : ""),
            message: L10n.text("This note will be permanently deleted. This action cannot be undone.",
                               "ဒီမှတ်စုကို အပြီးတိုင် ဖျက်ပါလိမ့်မယ်။ ဒါကို နောက်ပြန်ဆုတ်လို့ မရပါဘူး။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconSource: Qt.resolvedUrl("icons/delete-outline.svg"),
            tintIcon: true,
            iconColor: AppTheme.colors.error,
            isDestructive: true
        }).then(confirmed => {
            if (!confirmed || !AppToast.requireOnline(row)) {
                row.close()
                return
            }
            row.notes.deleteNote(row.noteId)
        })
    }

    Connections {
        target: row.notes
        function onDeleteFailed(noteId) {
            if (noteId === row.noteId)
                row.close()
        }
    }
}
