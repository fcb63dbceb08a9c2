import QtQuick
import Corvella.Widgets
import Corvella.Theme

// One thing a linked account unlocks: a small teal tile with the icon, then the text.
Row {
    id: root

    property string icon: ""
    property string text: ""

    spacing: 10

    Rectangle {
        width: 28
        height: 28
        radius: 8
        color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
        anchors.verticalCenter: parent.verticalCenter

        TintedIcon {
            id: glyph
            anchors.centerIn: parent
            width: 14
            height: 14
            source: root.icon === "" ? "" : Qt.resolvedUrl("icons/" + root.icon + ".svg")
            sourceSize: Qt.size(28, 28)
            color: AppTheme.colors.primary
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 38
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.colors.textSupportingStrong
        font: AppTheme.font(14, Font.Medium)
    }
}
