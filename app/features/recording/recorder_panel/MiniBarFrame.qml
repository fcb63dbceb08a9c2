import QtQuick
import Corvella.Theme
import Corvella.Widgets

// The look of the collapsed bar, shared by the mini bar and the saving bar: 52 pixels high, corner radius 18,
// a one-pixel border and a soft shadow.
ShadowedCard {
    implicitHeight: 52
    radius: 18
    color: AppTheme.components.cardColor
    shadowColor: AppTheme.components.cardShadow
    shadowOffset: 4
    shadowBlur: 16

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 1
        border.color: AppTheme.components.cardBorder
    }
}
