import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Tour

// A card of a tour picture: full width, the card fill over the lift shadow, the accent or the neutral border.
Item {
    id: surface

    property bool accent: false
    property real radius: 16
    property real padding: 12
    default property alias content: inner.data
    readonly property bool dark: AppTheme.dark

    implicitWidth: parent ? parent.width : 0
    implicitHeight: inner.childrenRect.height + padding * 2

    ShadowedCard {
        anchors.fill: parent
        radius: surface.radius
        color: TourLook.cardFill(surface.dark)
        shadowColor: TourLook.liftShadow()
        shadowOffset: 10
        shadowBlur: 28
    }
    Rectangle {
        anchors.fill: parent
        radius: surface.radius
        color: "transparent"
        border.width: 1
        border.color: surface.accent ? TourLook.accentBorder(surface.dark) : TourLook.cardBorder(surface.dark)
    }
    Item {
        id: inner
        x: surface.padding
        y: surface.padding
        width: surface.width - surface.padding * 2
        height: childrenRect.height
    }
}
