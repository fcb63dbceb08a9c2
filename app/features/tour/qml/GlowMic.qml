import QtQuick
import Corvella.Widgets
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
    SoftShadow {
        anchors.fill: parent
        cornerRadius: width / 2
        blurRadius: 12
        verticalOffset: 10
        color: TourLook.glowShadow()
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: TourLook.tealTop() }
            GradientStop { position: 1; color: TourLook.tealBottom() }
        }
    }
    TourGlyph {
        anchors.centerIn: parent
        glyph: "mic"
        size: 24
        color: "white"
    }
}
