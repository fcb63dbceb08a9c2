import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n

// "Custom" in the accent colour on a light tint of it.
Rectangle {
    readonly property color accent: StylesScreenLook.accent(AppTheme.dark)

    implicitWidth: label.implicitWidth + 12
    implicitHeight: 20
    radius: 6
    color: StyleLook.faint(accent, 0.14)

    Text {
        id: label
        anchors.centerIn: parent
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: L10n.text("Custom", "ကိုယ်ပိုင်")
        maximumLineCount: 1
        font: AppTheme.font(11, Font.DemiBold)
        color: parent.accent
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.PillLabel, text)
    }
}
