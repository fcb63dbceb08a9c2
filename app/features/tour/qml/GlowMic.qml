import QtQuick
import Qt5Compat.GraphicalEffects
import Corvella.Tour

// A round teal mic button with the glow of the pictures: a soft ring around it and a teal shadow below.
Item {
    id: mic

    property real diameter: 56

    width: diameter
    height: diameter

    Rectangle {
        anchors.centerIn: parent
        width: mic.diameter + 12
        height: width
        radius: width / 2
        color: TourLook.glowRing()
    }
    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        visible: false
        gradient: Gradient {
            GradientStop { position: 0; color: TourLook.tealTop() }
            GradientStop { position: 1; color: TourLook.tealBottom() }
        }
    }
    DropShadow {
        anchors.fill: disc
        source: disc
        verticalOffset: 10
        radius: 12
        samples: 25
        color: TourLook.glowShadow()
        transparentBorder: true
    }
    TourGlyph {
        anchors.centerIn: parent
        glyph: "mic"
        size: 24
        color: "white"
    }
}
