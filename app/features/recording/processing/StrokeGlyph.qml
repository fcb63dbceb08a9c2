import QtQuick
import QtQuick.Shapes

// A line glyph drawn from an SVG path in a 24 × 24 box, scaled to `size` and stroked in `color`, so that it
// takes the theme's colours without an image per colour.
Item {
    id: root

    property string path: ""
    property color color: "black"
    property real size: 24

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true
    // Drawn into a multisampled layer of the glyph's own size, so the scaled path keeps smooth edges.
    layer.enabled: true
    layer.samples: 4

    Shape {
        width: 24
        height: 24
        scale: root.size / 24
        anchors.centerIn: parent
        ShapePath {
            strokeColor: root.color
            strokeWidth: 1.8
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: root.path }
        }
    }
}
