import QtQuick
import Corvella.Theme

// One mood of the feedback sheet: its emoji over its label; the chosen one is tinted, its emoji grows and its
// label turns bold in the accent colour.
Rectangle {
    id: tile

    property string emoji: ""
    property string label: ""
    property bool chosen: false
    property var tapAction: null

    implicitHeight: 72
    radius: 12
    color: chosen ? AppTheme.components.settingsRowSelection : "transparent"
    border.width: 1
    border.color: chosen ? AppTheme.colors.accentText : AppTheme.colors.outline
    activeFocusOnTab: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: tile.label
    Accessible.checkable: true
    Accessible.checked: tile.chosen
    Accessible.onPressAction: tile.activate()
    Keys.onSpacePressed: tile.activate()
    Keys.onReturnPressed: tile.activate()

    function activate() {
        if (tile.tapAction)
            tile.tapAction()
    }

    TapHandler { onTapped: tile.activate() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Column {
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 4
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.emoji
            // The emoji keeps its size whatever the text-size setting says.
            font.pixelSize: 26
            scale: tile.chosen ? 1.15 : 1
            Behavior on scale { NumberAnimation { duration: 150 } }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tile.label
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font.pixelSize: AppTheme.labelSmall.font.pixelSize
            font.bold: tile.chosen
            color: tile.chosen ? AppTheme.colors.accentText : AppTheme.colors.textSecondary
        }
    }
}
