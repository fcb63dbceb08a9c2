import QtQuick
import Corvella.Theme
import Corvella.Notes
import Corvella.Home

// Stands for the chat's prompt chip until the chat is built: the prompt's icon and label, at least 44 high.
Rectangle {
    id: chip

    property string icon
    property string label
    signal tapped()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 44
    radius: 22
    color: AppTheme.components.chipBackground
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: tapped()
    Keys.onReturnPressed: tapped()
    Keys.onSpacePressed: tapped()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        NoteGlyph {
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            name: Qt.resolvedUrl("icons/" + chip.icon + ".svg")
            color: AppTheme.colors.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            color: AppTheme.components.chipLabel
            textFormat: Text.PlainText
        }
    }

    TapHandler { onTapped: chip.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
