import QtQuick
import QtQuick.Templates as T
import Corvella.NoteDroppedEdits
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Between the meta strip and the summary card: how many of the user's offline changes to the note could not
// be applied. A tap shows the oldest one's text. Takes no space while there are none (or they cannot be read).
Column {
    id: notice

    // A corvella::Note.
    property var note
    property var page
    readonly property alias model: noticeModel

    width: parent ? parent.width : implicitWidth
    visible: noticeModel.shown
    height: visible ? implicitHeight : 0

    DroppedEditNoticeModel {
        id: noticeModel
        noteId: notice.note ? notice.note.id : ""
        languageCode: L10n.languageCode
    }
    Component {
        id: sheetComponent
        DroppedEditSheet { }
    }

    function openOldest() {
        ModalSheets.showAppModalSheet(notice, sheetComponent, {
            isScrollControlled: true,
            sheetRadius: 16,
            properties: { noticeModel: noticeModel, seq: noticeModel.oldestSeq, text: noticeModel.oldestText }
        })
    }

    T.AbstractButton {
        id: row
        objectName: "droppedEditNotice"
        width: notice.width
        implicitHeight: Math.max(48, content.implicitHeight + 16)
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: noticeModel.countText
        onClicked: notice.openOldest()
        background: Rectangle {
            radius: 12
            color: DroppedEditLook.fill(AppTheme.dark)
            opacity: row.down ? 0.7 : 1
        }
        contentItem: null

        Row {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 10
            NoteGlyph {
                name: "qrc:/qt/qml/Corvella/NoteDroppedEdits/icons/error.svg"
                size: 18
                color: DroppedEditLook.amber(AppTheme.dark)
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "droppedEditCount"
                width: content.width - 18 - 20 - 2 * content.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: noticeModel.countText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.colors.textPrimary
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            NoteGlyph {
                name: "qrc:/qt/qml/Corvella/NoteCreate/icons/chevron-right.svg"
                size: 20
                color: AppTheme.colors.textSupporting
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    Item { width: 1; height: 12 }
}
