import QtQuick
import Corvella.Theme
import Corvella.NotesList
import Corvella.Home

// A day's header: its title, today's in the accent. Pinned at the top while its day's notes scroll under
// it, with a hairline below it then.
Rectangle {
    id: header

    required property string section
    required property HomeScreenModel model
    property bool pinned: false
    readonly property bool dark: AppTheme.dark
    readonly property var info: { model.revision; return model.sectionInfo(section) }

    objectName: "homeSectionHeader"
    height: 40
    color: AppTheme.colors.pageBackground

    Text {
        objectName: "homeSectionTitle"
        x: 20
        width: parent.width - 40
        anchors.verticalCenter: parent.verticalCenter
        text: header.info.label
        font.pixelSize: Math.round(14 * AppTheme.textScale)
        font.bold: true
        font.letterSpacing: 0.2
        color: header.info.today ? NotesListLook.teal(header.dark) : AppTheme.colors.onSurface
        elide: Text.ElideRight
        maximumLineCount: 1
        textFormat: Text.PlainText
    }

    Rectangle {
        visible: header.pinned
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: NotesListLook.hairline(header.dark)
    }
}
