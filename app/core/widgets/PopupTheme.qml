import QtQuick
import QtQuick.Controls.Material
import Corvella.Widgets
import Corvella.Theme

// The popup look over its children: the card colour becomes 0xFF13212F / white, and buttons are drawn as
// popup pills (PopupButton).
Item {
    id: root

    readonly property color cardColor: PopupLook.cardColor(AppTheme.dark)
    readonly property bool corvellaPopupTheme: true

    implicitWidth: childrenRect.width
    implicitHeight: childrenRect.height
    Material.background: cardColor
    Material.accent: PopupLook.accent(AppTheme.dark)
}
