import QtQuick
import Corvella.Theme

// A small note under the chosen file: an icon and a wrapped line.
Row {
    id: root

    property string icon: ""
    property string text: ""

    width: parent ? parent.width : implicitWidth
    spacing: 8

    Text {
        text: root.icon
        font.pixelSize: 14
        color: AppTheme.colors.accentText
        Accessible.ignored: true
    }
    Text {
        width: root.width - 22
        text: root.text
        wrapMode: Text.Wrap
        font.family: AppTheme.bodySmall.font.family
        font.pixelSize: AppTheme.bodySmall.font.pixelSize
        color: AppTheme.colors.textSecondary
    }
}
