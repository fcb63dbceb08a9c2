import QtQuick
import QtQuick.Shapes
import Corvella.Tour

// A small flag drawn in place of a flag emoji, which not every system's fonts can show: Myanmar ("mm") or
// Thailand ("th"). Flags look the same in both themes.
Item {
    id: flag

    property string country: "mm"

    implicitWidth: 18
    implicitHeight: 12
    Accessible.ignored: true

    Column {
        anchors.fill: parent
        Repeater {
            id: stripes
            model: TourLook.flagStripes(flag.country)
            readonly property int parts: model.reduce((sum, stripe) => sum + stripe.share, 0)
            Rectangle {
                required property var modelData
                width: flag.width
                height: flag.height * modelData.share / stripes.parts
                color: modelData.color
            }
        }
    }
    Shape {
        id: star
        anchors.fill: parent
        visible: flag.country === "mm"
        readonly property real r: flag.height * 0.42
        readonly property real cx: flag.width / 2
        readonly property real cy: flag.height * 0.54
        function point(i, radius) {
            const angle = -Math.PI / 2 + i * Math.PI / 5
            return Qt.point(cx + radius * Math.cos(angle), cy + radius * Math.sin(angle))
        }
        ShapePath {
            fillColor: "white"
            strokeColor: "transparent"
            PathPolyline {
                path: [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map(i => star.point(i % 10, i % 2 === 0 ? star.r : star.r * 0.4))
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(0, 0, 0, 0.15)
    }
}
