import QtQuick
import Corvella.AppUpdate
import Corvella.Widgets

// The update views' illustrated header: the painted backdrop, clipped to its corners, with the app icon and
// its badge over it. The icon is 0.52 of the height, between 24 and 104.
Item {
    id: hero
    property int badge: UpdateBadge.Up
    property bool dark: false
    property real cornerRadius: 0
    property bool confetti: false

    readonly property real iconSize: Math.max(24, Math.min(104, 0.52 * height))
    readonly property real lift: height >= 200 ? 10 : 4

    implicitHeight: 170

    Item {
        id: backdrop
        anchors.fill: parent
        layer.enabled: hero.cornerRadius > 0
        layer.effect: RoundedCornerMask {
            cornerRadius: hero.cornerRadius
        }
        HeroPainter {
            objectName: "heroPainter"
            anchors.fill: parent
            dark: hero.dark
            icon: hero.iconSize
            confetti: hero.confetti
        }
    }

    Item {
        id: icon
        objectName: "heroIcon"
        width: hero.iconSize
        height: hero.iconSize
        x: (hero.width - width) / 2
        y: (hero.height - height) / 2 - hero.lift

        SoftShadow {
            anchors.fill: parent
            cornerRadius: 0.24 * icon.width
            color: AppUpdateLook.iconShadow
            verticalOffset: 0.1 * icon.width
            blurRadius: 0.25 * icon.width
        }
        Rectangle {
            id: tile
            anchors.fill: parent
            radius: 0.24 * width
            color: AppUpdateLook.iconTile
            layer.enabled: true
            layer.effect: RoundedCornerMask {
                cornerRadius: tile.radius
            }
            Image {
                anchors.fill: parent
                source: "qrc:/qt/qml/Corvella/Widgets/images/app_icon.svg"
                sourceSize.width: Math.round(3 * icon.width)
                fillMode: Image.PreserveAspectCrop
                smooth: true
            }
        }
        Rectangle {
            objectName: "heroBadge"
            readonly property real diameter: 0.4 * icon.width + 6
            width: diameter
            height: diameter
            radius: diameter / 2
            x: icon.width - width - (4 - 0.2 * icon.width)
            y: 4 - 0.2 * icon.width
            color: AppUpdateLook.badgeColour(hero.badge)
            border.width: 3
            border.color: AppUpdateLook.iconTile
            TintedIcon {
                anchors.centerIn: parent
                width: 0.26 * icon.width
                height: width
                sourceSize: Qt.size(width, height)
                source: AppUpdateLook.badgeIcon(hero.badge)
                color: AppUpdateLook.iconTile
            }
        }
    }
}
