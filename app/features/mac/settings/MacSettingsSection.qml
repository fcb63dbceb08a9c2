import QtQuick
import Corvella.Theme

// The label of a group of settings, above its card.
Text {
    property string title: ""

    leftPadding: 4
    topPadding: 8
    text: title.toUpperCase()
    color: AppTheme.colors.textSupporting
    font: AppTheme.font(11, Font.Bold)
    Component.onCompleted: font.letterSpacing = 0.8
    Accessible.role: Accessible.Heading
}
