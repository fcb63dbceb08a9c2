import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets

// A small dark label over a video: white bold text with even figures, an optional icon before it.
Rectangle {
    id: badge

    property string text: ""
    property url icon: ""

    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 6
    radius: 6
    color: AppTheme.community.badgeFill

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        TintedIcon {
            visible: String(badge.icon) !== ""
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            source: badge.icon
            color: AppTheme.community.badgeInk
        }
        Text {
            text: badge.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Bold
            color: AppTheme.community.badgeInk
        }
    }
}
