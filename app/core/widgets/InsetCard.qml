import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The floating card of inset sheets: corners of 30, one shadow (black at 40 % dark / 12 % light, 10 down,
// blur 30), in the given colour or, for none or a transparent one, the popup card colour.
ShadowedCard {
    id: root

    property color backgroundColor: "transparent"
    readonly property color cardColor: backgroundColor.a > 0 ? backgroundColor : PopupLook.cardColor(AppTheme.dark)

    radius: 30
    color: cardColor
    shadowColor: AppTheme.components.insetSheetShadow
    shadowOffset: 10
    shadowBlur: 30
}
