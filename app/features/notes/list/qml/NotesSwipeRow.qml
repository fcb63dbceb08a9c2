import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.NotesList

// One note of the list. Outside selection mode the card can be swiped towards the start to delete the note:
// it asks first, and any refusal or failure brings the card back.
SwipeDelegate {
    id: row

    required property var note
    required property string noteId
    required property NotesScreenModel notes
    readonly property bool dark: AppTheme.dark

    objectName: "notesRow_" + noteId
    padding: 0
    leftPadding: 20
    rightPadding: 20
    topPadding: 0
    bottomPadding: 0
    background: null
    swipe.enabled: !notes.selecting

    contentItem: NotesCard {
        note: row.note
        notes: row.notes
    }

    swipe.right: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 4
        anchors.bottomMargin: 4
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

    swipe.onCompleted: confirmDelete()

    function confirmDelete() {
        if (!AppToast.requireOnline(row)) {
            swipe.close()
            return
        }
        ConfirmDialog.show(row, {
            title: L10n.text("Delete Note?", "မှတ်စု ဖျက်မလား။"),
            message: L10n.text("This note will be permanently deleted. This action cannot be undone.",
                               "ဒီမှတ်စုကို အပြီးတိုင် ဖျက်ပါလိမ့်မယ်။ ဒါကို နောက်ပြန်ဆုတ်လို့ မရပါဘူး။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconSource: Qt.resolvedUrl("icons/delete-outline.svg"),
            iconColor: "#EF4444",
            isDestructive: true
        }).then(confirmed => {
            if (!confirmed || !AppToast.requireOnline(row)) {
                row.swipe.close()
                return
            }
            row.notes.deleteNote(row.noteId)
        })
    }

    Connections {
        target: row.notes
        function onDeleteFailed(noteId) {
            if (noteId === row.noteId)
                row.swipe.close()
        }
    }
}
