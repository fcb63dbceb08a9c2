import QtQuick
import Corvella.Widgets
import Corvella.Theme

// The card of prompts and dialogs: popup card colour, rounded corners and a soft shadow.
ShadowedCard {
    radius: 24
    color: PopupLook.cardColor(AppTheme.dark)
    shadowColor: Qt.rgba(0, 0, 0, AppTheme.dark ? 0.40 : 0.14)
    shadowOffset: 8
    shadowBlur: 24
}
