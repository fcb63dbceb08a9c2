import QtQuick
import Corvella.NoteVersions
import Corvella.Notes
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The entry to a note's version history: "Version history (n)" with when the newest version was kept, and a
// chevron; a tap opens the history. Nothing shows while the note has no versions.
Item {
    id: row
    objectName: "noteVersionHistoryRow"

    property var note
    readonly property alias model: versions

    // Read from the versions, not from `visible`: a block that shows only while this row has a height would
    // otherwise never show, since a row inside a hidden block reads as hidden itself.
    readonly property bool shows: versions.count > 0

    visible: shows
    implicitHeight: shows ? 56 : 0
    implicitWidth: 320

    function open() {
        versions.opened()
        return ModalSheets.showAppModalSheet(row, sheet, {
            isScrollControlled: true,
            sheetRadius: 20,
            properties: { note: row.note }
        })
    }

    NoteVersionsModel {
        id: versions
        note: row.note
    }
    Component {
        id: sheet
        NoteVersionHistorySheet { }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: tap.pressed ? AppTheme.components.listSelection : "transparent"
    }
    Rectangle {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 16
        color: AppTheme.accentBg(AppTheme.colors.primary)
        NoteGlyph {
            anchors.centerIn: parent
            name: Qt.resolvedUrl("icons/history.svg")
            size: 18
            color: AppTheme.colors.primary
        }
    }
    Column {
        x: badge.x + badge.width + 12
        width: chevron.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "versionHistoryTitle"
            width: parent.width
            text: versions.title
            elide: Text.ElideRight
            font: AppTheme.font(14, Font.DemiBold)
            color: AppTheme.colors.textPrimary
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: versions.newestWhen
            elide: Text.ElideRight
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
        }
    }
    NoteGlyph {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: Qt.resolvedUrl("icons/chevron-right.svg")
        size: 18
        color: AppTheme.components.rowChevron
    }
    Accessible.role: Accessible.Button
    Accessible.name: versions.title
    TapHandler {
        id: tap
        onTapped: row.open()
    }
}
