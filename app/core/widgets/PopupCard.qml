import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The card of prompts and dialogs: popup card colour, rounded corners and a soft shadow.
ShadowedCard {
    radius: 24
    color: PopupLook.cardColor(AppTheme.dark)
    shadowColor: AppTheme.components.popupShadow
    shadowOffset: 8
    shadowBlur: 24
}
