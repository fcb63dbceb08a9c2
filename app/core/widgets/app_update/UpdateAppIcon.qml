import QtQuick
import Corvella.AppUpdate
import Corvella.Theme
import Corvella.Widgets

// The small app icon with an update badge over its top right corner.
Item {
    id: appIcon
    property real size: 28
    property int badge: UpdateBadge.Up

    readonly property real badgeDiameter: AppUpdateLook.iconBadgeDiameter(size)
    implicitWidth: AppUpdateLook.iconViewSide(size)
    implicitHeight: implicitWidth

    Rectangle {
        id: tile
        objectName: "updateAppIconTile"
        x: 0
        y: parent.height - height
        width: appIcon.size
        height: appIcon.size
        radius: 0.24 * appIcon.size
        color: AppUpdateLook.iconTile
        layer.enabled: true
        layer.effect: RoundedCornerMask {
            cornerRadius: tile.radius
        }
        Image {
            anchors.fill: parent
            source: "qrc:/qt/qml/Corvella/Widgets/images/app_icon.svg"
            sourceSize.width: Math.round(3 * appIcon.size)
            fillMode: Image.PreserveAspectCrop
            smooth: true
        }
    }
    Rectangle {
        objectName: "updateAppIconBadge"
        width: appIcon.badgeDiameter
        height: width
        radius: width / 2
        x: parent.width - width
        y: 0
        color: AppUpdateLook.badgeColour(appIcon.badge)
        border.width: 2
        border.color: AppTheme.colors.surface
        TintedIcon {
            anchors.centerIn: parent
            width: 0.62 * appIcon.badgeDiameter
            height: width
            sourceSize: Qt.size(width, height)
            source: AppUpdateLook.badgeIcon(appIcon.badge)
            color: "white"
        }
    }
}
