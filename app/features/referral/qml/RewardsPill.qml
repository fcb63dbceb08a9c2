import QtQuick
import Corvella.Theme

// A small, fully rounded status label in the tint of its accent.
Rectangle {
    id: pill

    property string text: ""
    property color accent: "transparent"

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    radius: height / 2
    color: AppTheme.accentBg(pill.accent)

    Text {
        id: label
        anchors.centerIn: parent
        text: pill.text
        font: AppTheme.font(12, Font.Bold)
        color: AppTheme.accentFg(pill.accent)
    }
}
