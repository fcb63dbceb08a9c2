import QtQuick
import Corvella.AppUpdate
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The collapsed rail's update button: the badged app icon that opens "Updates & what's new" (it does not start
// the update). Takes no space while there is nothing to offer.
Item {
    id: rail
    property AppUpdateViewsModel model: AppUpdateViewsModel { language: L10n.languageCode }

    visible: model.offered
    implicitWidth: visible ? press.width : 0
    implicitHeight: visible ? press.height + 14 : 0

    WhatsNewRoute { id: whatsNew; context: rail }

    Rectangle {
        id: press
        objectName: "appUpdateRailButton"
        width: icon.implicitWidth + 8
        height: icon.implicitHeight + 8
        radius: 10
        color: tap.pressed ? Qt.alpha(AppTheme.colors.onSurface, 0.12)
                           : hover.hovered ? Qt.alpha(AppTheme.colors.onSurface, 0.06) : "transparent"
        activeFocusOnTab: true
        border.width: activeFocus ? 2 : 0
        border.color: AppTheme.colors.primary
        Accessible.role: Accessible.Button
        Accessible.name: rail.model.railTooltip
        Accessible.onPressAction: whatsNew.open()
        Keys.onSpacePressed: whatsNew.open()
        Keys.onReturnPressed: whatsNew.open()

        UpdateAppIcon {
            id: icon
            anchors.centerIn: parent
            size: 30
            badge: rail.model.railBadge
        }
        ToolTipArea {
            anchors.fill: parent
            text: rail.model.railTooltip
        }
        TapHandler { id: tap; onTapped: whatsNew.open() }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    }
}
