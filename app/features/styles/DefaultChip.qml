import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n

// "Default", bold on a fully rounded badge of the accent colour.
Rectangle {
    implicitWidth: label.implicitWidth + 14
    implicitHeight: 20
    radius: height / 2
    color: StylesScreenLook.accent(AppTheme.dark)

    Text {
        id: label
        anchors.centerIn: parent
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: L10n.text("Default", "မူလ", "styles screen")
        maximumLineCount: 1
        font: AppTheme.font(11, Font.Bold)
        color: StylesScreenLook.onAccent(AppTheme.dark)
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text)
    }
}
