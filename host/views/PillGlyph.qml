import QtQuick
import QtQuick.Shapes

// The bar's small drawn icons: pause, play, stop, chevron down, cross, and the filled check circle.
Item {
    id: glyph

    property string kind
    property color colour
    // The check drawn out of the filled circle.
    property color cutColour
    property real size: 12

    implicitWidth: size
    implicitHeight: size

    Row {
        visible: glyph.kind === "pause"
        anchors.centerIn: parent
        spacing: glyph.size * 0.22
        Repeater {
            model: 2
            Rectangle {
                width: glyph.size * 0.26
                height: glyph.size * 0.8
                radius: 1
                color: glyph.colour
            }
        }
    }

    Rectangle {
        visible: glyph.kind === "stop"
        anchors.centerIn: parent
        width: glyph.size * 0.8
        height: width
        radius: 2
        color: glyph.colour
    }

    Rectangle {
        visible: glyph.kind === "checkCircle"
        anchors.fill: parent
        radius: width / 2
        color: glyph.colour
    }

    // A triangle pointing right: the right half of a square turned on its corner, stretched a little.
    Item {
        visible: glyph.kind === "play"
        x: glyph.size * 0.24
        y: glyph.size * 0.08
        width: glyph.size * 0.42
        height: glyph.size * 0.84
        clip: true
        transform: Scale { xScale: 1.6 }
        Rectangle {
            width: parent.height / Math.SQRT2
            height: width
            x: -width / 2
            y: (parent.height - height) / 2
            rotation: 45
            antialiasing: true
            color: glyph.colour
        }
    }

    Shape {
        visible: glyph.kind === "chevronDown" || glyph.kind === "checkCircle"
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: glyph.kind === "checkCircle" ? glyph.cutColour : glyph.colour
            strokeWidth: glyph.size * 0.14
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: glyph.size * (glyph.kind === "checkCircle" ? 0.28 : 0.18)
            startY: glyph.size * (glyph.kind === "checkCircle" ? 0.52 : 0.36)
            PathLine {
                x: glyph.size * (glyph.kind === "checkCircle" ? 0.44 : 0.5)
                y: glyph.size * (glyph.kind === "checkCircle" ? 0.68 : 0.68)
            }
            PathLine {
                x: glyph.size * (glyph.kind === "checkCircle" ? 0.74 : 0.82)
                y: glyph.size * (glyph.kind === "checkCircle" ? 0.36 : 0.36)
            }
        }
    }

    Shape {
        visible: glyph.kind === "xmark"
        anchors.fill: parent
        ShapePath {
            fillColor: "transparent"
            strokeColor: glyph.colour
            strokeWidth: glyph.size * 0.14
            capStyle: ShapePath.RoundCap
            startX: glyph.size * 0.2; startY: glyph.size * 0.2
            PathLine { x: glyph.size * 0.8; y: glyph.size * 0.8 }
            PathMove { x: glyph.size * 0.8; y: glyph.size * 0.2 }
            PathLine { x: glyph.size * 0.2; y: glyph.size * 0.8 }
        }
    }
}
