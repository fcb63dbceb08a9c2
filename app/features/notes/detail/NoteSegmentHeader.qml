import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The Summary/Transcript switch of a summarized note on narrower windows.
Rectangle {
    id: header

    property NoteDetailScreenState page
    // Content lies under the header: it draws its hairline and shadow.
    property bool contentUnder: false

    implicitHeight: 68
    color: AppTheme.colors.surface

    SegmentedToggle {
        objectName: "sectionToggle"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        selectedIndex: header.page.section
        options: [
            { label: L10n.text("Summary", "အနှစ်ချုပ်"), icon: "qrc:/qt/qml/Corvella/Notes/icons/sparkle.svg" },
            { label: L10n.text("Transcript", "စာသား"), icon: "qrc:/qt/qml/Corvella/Notes/icons/text-lines.svg" }
        ]
        changeAction: index => header.page.selectSection(index)
    }
    Rectangle {
        visible: header.contentUnder
        anchors.top: parent.bottom
        width: parent.width
        height: 8
        gradient: Gradient {
            GradientStop { position: 0; color: NoteDetailLook.headerShadow(AppTheme.dark) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        visible: header.contentUnder
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: NoteDetailLook.hairline(AppTheme.dark)
    }
}
