import QtQuick
import Corvella.Theme

// A small rounded label: a platform, or whether this computer has the release.
Rectangle {
    id: chip

    property string label: ""
    property color tint: AppTheme.colors.textSecondary

    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 6
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: chip.tint

    Text {
        id: text
        anchors.centerIn: parent
        text: chip.label
        font: AppTheme.labelSmall.font
        color: chip.tint
    }
}
