import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.WhoSpoke

// The who-spoke tile of a note's suggestions (properties note and surface): "Listening for voices…" with a
// spinning ring while the backend finds the voices, else the number of people; a tap then opens the sheet.
T.AbstractButton {
    id: tile
    objectName: "who-spoke-tile"

    property var note
    property string surface: "simple"
    readonly property alias model: model
    readonly property bool listening: model.listening
    // Shows the sheet over the window, where the page has no side column to take it.
    property var openSheet: noteId => sheets.show(tile, noteId)

    visible: model.shows
    implicitHeight: model.shows ? Math.max(56, texts.implicitHeight + 18) : 0
    enabled: model.shows && !model.listening
    focusPolicy: Qt.StrongFocus
    hoverEnabled: !listening
    Accessible.role: Accessible.Button
    Accessible.name: model.title + ". " + model.subtitle
    onClicked: model.open(tile)

    WhoSpokeTileModel {
        id: model
        note: tile.note
        surface: tile.surface
        onSheetRequested: noteId => tile.openSheet(noteId)
    }
    WhoSpokeSheetLauncher { id: sheets }

    background: Rectangle {
        radius: 12
        color: tile.listening ? "transparent" : Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
        border.width: 1
        border.color: tile.listening ? AppTheme.components.divider : AppTheme.colors.primary
    }

    contentItem: Item {
        Rectangle {
            id: badge
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            radius: 8
            color: WhoSpokeLook.badgeTint()
            Spinner {
                anchors.centerIn: parent
                width: 16
                height: 16
                visible: tile.listening
                running: visible
                color: WhoSpokeLook.badgeAmber()
            }
            Text {
                anchors.centerIn: parent
                visible: !tile.listening
                text: "✓"
                font: AppTheme.font(15, Font.Bold)
                color: WhoSpokeLook.badgeAmber()
            }
        }
        Column {
            id: texts
            x: badge.x + badge.width + 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - chevron.width - 20
            spacing: 1
            Text {
                width: parent.width
                text: model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(14, Font.DemiBold)
                color: AppTheme.colors.textPrimary
            }
            Text {
                objectName: "whoSpokeTileSubtitle"
                width: parent.width
                text: model.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(12, Font.Normal)
                color: AppTheme.colors.textSecondary
            }
        }
        Text {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "›"
            font: AppTheme.font(20, Font.Normal)
            color: AppTheme.colors.textSecondary
        }
    }
}
