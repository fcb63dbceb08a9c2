import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Notes
import Corvella.NotesList

// How many notes wait to sync, in amber; a tap says it again in a toast.
PillTapTarget {
    id: chip

    required property NotesScreenModel notes
    readonly property bool dark: AppTheme.dark

    objectName: "notesSyncChip"
    accessibleLabel: notes.pendingSyncLabel
    tapAction: () => AppToast.offline(chip, chip.notes.pendingSyncLabel)

    Rectangle {
        implicitWidth: content.implicitWidth + 20
        implicitHeight: content.implicitHeight + 8
        radius: height / 2
        color: NotesListLook.syncFill(chip.dark)
        border.width: 1
        border.color: NotesListLook.syncBorder(chip.dark)

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 5
            NoteGlyph {
                anchors.verticalCenter: parent.verticalCenter
                size: 14
                name: Qt.resolvedUrl("icons/cloud-upload.svg")
                color: NotesListLook.syncAmber(chip.dark)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.notes.pendingSyncText
                font.pixelSize: Math.round(12 * AppTheme.textScale)
                font.bold: true
                lineHeight: NotesListLook.chipLineHeight(text)
                color: NotesListLook.syncAmber(chip.dark)
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }
}
