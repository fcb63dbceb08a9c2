import QtQuick
import Corvella.Theme

// A caption over a value; tapping runs the action. Without one it shows at half opacity.
Rectangle {
    id: chip

    property string icon: ""
    property string caption: ""
    property string value: ""
    property var action: null
    readonly property bool active: typeof action === "function"

    implicitHeight: column.implicitHeight + 16
    radius: 10
    opacity: active ? 1 : 0.5
    color: AppTheme.components.chipBackground

    Column {
        id: column
        x: 12
        y: 8
        width: parent.width - 24
        spacing: 2
        Text {
            text: (chip.icon !== "" ? chip.icon + " " : "") + chip.caption
            font.pixelSize: 11
            color: AppTheme.colors.textSecondary
        }
        Text {
            width: parent.width
            elide: Text.ElideRight
            text: chip.value
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textPrimary
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: chip.active
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.action()
    }
}
