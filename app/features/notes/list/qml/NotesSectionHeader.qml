import QtQuick
import Corvella.Theme
import Corvella.NotesList

// A day's header: its label (today's in the accent), on the first day the count of notes waiting to sync.
// Pinned at the top while its day's rows scroll under it, with a hairline below it then.
Rectangle {
    id: header

    required property string section
    required property NotesScreenModel notes
    property bool pinned: false
    readonly property bool dark: AppTheme.dark
    readonly property bool first: section === notes.firstSection
    readonly property var info: { notes.revision; return notes.sectionInfo(section) }

    objectName: "notesSectionHeader"
    height: first ? notes.firstSectionHeight : notes.sectionHeight
    color: AppTheme.colors.pageBackground

    Text {
        id: label
        objectName: "notesSectionLabel"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - 32 - (chip.visible ? chip.width + 8 : 0))
        text: header.info.label
        font.pixelSize: Math.round(14 * AppTheme.textScale)
        font.bold: true
        color: header.info.today ? NotesListLook.teal(header.dark) : NotesListLook.sectionLabel(header.dark)
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
    }

    NotesSyncChip {
        id: chip
        visible: header.first && header.notes.pendingSyncCount > 0
        anchors.left: label.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        notes: header.notes
    }

    Rectangle {
        visible: header.pinned
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: NotesListLook.hairline(header.dark)
    }
}
