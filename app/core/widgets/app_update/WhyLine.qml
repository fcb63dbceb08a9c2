import QtQuick
import Corvella.AppUpdate
import Corvella.Theme
import Corvella.Widgets

// One teal line on why a release matters, behind an info icon.
Row {
    id: line
    property string text
    spacing: 6

    TintedIcon {
        anchors.verticalCenter: parent.verticalCenter
        source: Qt.resolvedUrl("images/info.svg")
        sourceSize: Qt.size(16, 16)
        width: 16
        height: 16
        color: AppUpdateLook.teal
    }
    Text {
        width: Math.min(implicitWidth, line.parent ? line.parent.width - 22 : implicitWidth)
        text: line.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppUpdateLook.teal
        font.family: AppTheme.bodySmall.font.family
        font.pixelSize: AppTheme.bodySmall.font.pixelSize
        font.weight: Font.DemiBold
    }
}
