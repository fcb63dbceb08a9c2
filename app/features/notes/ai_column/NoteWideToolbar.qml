import QtQuick
import Corvella.NoteAiColumn
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The toolbar over an expanded note page: back (none in the notes list's pane), the Summary/Transcript switch
// when the note has a summary, then the recording chip, "Ask AI" while the column is closed, share and the
// overflow menu. A hairline shows under it once the page is scrolled.
Rectangle {
    id: root
    objectName: "noteWideToolbar"

    property NoteDetailScreenState page
    property var note
    readonly property var c: page ? page.conditions : null
    readonly property NoteAiColumnState column: page ? NoteAiColumns.of(page) : null
    readonly property bool dark: AppTheme.dark
    readonly property bool scrolled: page !== null && page.scrollY > 0
    readonly property string recordingChip: NoteAiColumns.seamComponent("recordingChip")

    implicitHeight: 56
    color: AppTheme.colors.pageBackground

    Rectangle {
        objectName: "toolbarBorder"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: root.scrolled ? NoteAiLook.divider(root.dark) : "transparent"
    }

    NoteBackButton {
        id: back
        visible: root.page !== null && !root.page.inPane
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        page: root.page
    }

    SegmentedToggle {
        objectName: "sectionToggle"
        visible: root.c !== null && root.c.switchable
        anchors.centerIn: parent
        width: Math.min(300, implicitWidth, Math.max(0, parent.width - 2 * actions.width - 32))
        options: [
            { label: L10n.text("Summary", "အနှစ်ချုပ်"), icon: Qt.resolvedUrl("icons/sparkle.svg") },
            { label: L10n.text("Transcript", "စာသား"), icon: Qt.resolvedUrl("icons/notes.svg") }
        ]
        selectedIndex: root.page ? root.page.section : 0
        changeAction: index => root.page.selectSection(index)
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: root.recordingChip !== ""
            source: root.recordingChip
        }
        Item { visible: root.recordingChip !== ""; width: 6; height: 1 }
        AskAiButton {
            visible: root.column !== null && root.column.available && !root.column.shown
            anchors.verticalCenter: parent.verticalCenter
            tapAction: () => root.page.toggleAi()
        }
        Item { visible: root.column !== null && root.column.available && !root.column.shown; width: 6; height: 1 }
        AppBarIcon {
            id: share
            objectName: "toolbarShare"
            visible: root.c !== null && root.c.hasText
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/share.svg")
            tooltip: L10n.text("Share", "မျှဝေမယ်", "note toolbar")
            tapAction: () => root.page.runPageAction("share", share)
        }
        Item { width: 4; height: 1 }
        NoteSlot {
            anchors.verticalCenter: parent.verticalCenter
            slot: "overflowMenu"
            page: root.page
            width: item ? item.implicitWidth : 0
        }
    }
}
