import QtQuick
import Corvella.Theme

// The unread count on a bell: white bold figures on an accent pill outlined in the page colour, wider for
// two or more figures. Shown only when there is something to count.
Rectangle {
    id: badge
    property string text: ""
    property bool compact: false

    readonly property real side: compact ? 16 : 18
    visible: text !== ""
    height: side
    width: Math.max(side, label.implicitWidth + (text.length > 1 ? 8 : 0))
    radius: height / 2
    color: AppTheme.colors.primary
    border.width: 1.5
    border.color: AppTheme.colors.pageBackground

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        color: AppTheme.colors.onPrimary
        font: AppTheme.font(badge.compact ? 9.5 : 10.5, Font.Bold)
    }
}
