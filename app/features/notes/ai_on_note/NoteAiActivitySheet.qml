import QtQuick
import Corvella.NoteDetail
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.NoteAiActivity
import Corvella.NoteAiColumn
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Every chat, draft and practice set about a note, 62 % of the window high. With a note its rows open and
// delete their entries; without one (the picker) a tap closes the sheet with that chat, and the row of the
// caller's open chat reads "Current" and takes no taps.
Item {
    id: root
    objectName: "noteAiActivitySheet"

    property var note
    property string noteId: ""
    property string noteTitle: ""
    property string currentSessionId: ""
    readonly property bool dark: AppTheme.dark
    readonly property bool picker: note === undefined || note === null

    implicitWidth: 560
    implicitHeight: Math.round((Window.window ? Window.window.height : 800) * 0.62)

    NoteAiActivityModel {
        id: activity
        note: root.picker ? undefined : root.note
        noteId: root.picker ? root.noteId : (root.note ? root.note.id : "")
        noteTitle: root.noteTitle
        currentSessionId: root.currentSessionId
    }

    function confirmDelete(sessionId) {
        ConfirmDialog.show(root, {
            title: activity.deleteTitle(sessionId),
            message: L10n.text("It will be removed from this note and from Ask AI. This can't be undone.",
                               "ဒီမှတ်စုထဲကရော AI မေးမယ် ထဲကပါ ပျက်သွားပါမယ်။ ပြန်ယူလို့ မရပါ။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconColor: NoteAiLook.destructive(),
            isDestructive: true
        }).then(confirmed => { if (confirmed) activity.deleteEntry(sessionId, root) })
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.surface
        radius: 24
    }

    SheetGrip {
        id: grip
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
    }

    Item {
        id: header
        anchors.top: grip.bottom
        width: parent.width
        height: 52
        AiIcon {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/sparkle.svg"
            size: 18
            color: AppTheme.colors.primary
        }
        Text {
            x: 42
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - close.width - 16
            text: L10n.text("AI on this note", "ဒီမှတ်စုအတွက် AI")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.titleMedium.font
            color: AppTheme.colors.textPrimary
        }
        AppBarIcon {
            id: close
            objectName: "sheetClose"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/close.svg"
            tooltip: L10n.text("Close", "ပိတ်မယ်", "AI activity")
            tapAction: () => ModalSheets.close(root, null)
        }
    }

    Item {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        BusyIndicator {
            objectName: "sheetLoading"
            anchors.centerIn: parent
            visible: activity.status === "loading"
            running: visible
        }

        Column {
            objectName: "sheetError"
            visible: activity.status === "error"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12
            AiIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/cloud-off.svg"
                size: 32
                color: NoteDetailLook.mutedInk(root.dark)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: activity.errorMessage
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textPrimary
            }
            PopupButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.text("Retry", "ထပ်စမ်းမယ်", "AI activity")
                onClicked: activity.retry()
            }
        }

        Text {
            objectName: "sheetEmpty"
            visible: activity.status === "empty"
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.text("Chats and drafts about this note will appear here.",
                            "ဒီမှတ်စုအကြောင်း မေးထားတာတွေနဲ့ မူကြမ်းတွေ ဒီမှာ ပေါ်လာပါမယ်။")
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium.font
            color: NoteDetailLook.mutedInk(root.dark)
        }

        ListView {
            objectName: "sheetList"
            visible: activity.status === "list"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            bottomMargin: 16
            clip: true
            spacing: 7
            model: visible ? activity.rows : []
            delegate: NoteAiActivityRow {
                required row
                width: ListView.view.width
                interactive: !root.picker
                openAction: () => {
                    if (root.picker)
                        ModalSheets.close(root, row.id)
                    else
                        activity.openEntry(row.id, root)
                }
                deleteAction: () => root.confirmDelete(row.id)
            }
        }
    }
}
