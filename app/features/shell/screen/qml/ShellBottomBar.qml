import QtQuick
import QtQuick.Shapes
import Corvella.Theme
import Corvella.Widgets
import Corvella.Shell

// The narrow layout's bottom bar, 64 high, with a round notch in its centre for the record button: Home,
// Notes, a gap for the button, Ask AI and the fourth item, each an equal share of the width. While the
// recorder is expanded the bar is dimmed with the scrim, its items take no taps, and a tap anywhere on it
// collapses the recorder.
Item {
    id: bar
    objectName: "ShellBottomBar"
    property var items: []
    property int currentBranch: 0
    property bool dimmed: false
    property bool reducedMotion: false
    signal itemTapped(int branch)
    signal dimmedTapped()

    readonly property real notchRadius: 30 + 8
    height: 64

    Shape {
        anchors.fill: parent
        ShapePath {
            fillColor: AppTheme.components.navBackground
            strokeColor: "transparent"
            startX: 0; startY: 0
            PathLine { x: bar.width / 2 - bar.notchRadius; y: 0 }
            PathArc {
                x: bar.width / 2 + bar.notchRadius; y: 0
                radiusX: bar.notchRadius; radiusY: bar.notchRadius
                direction: PathArc.Counterclockwise
            }
            PathLine { x: bar.width; y: 0 }
            PathLine { x: bar.width; y: bar.height }
            PathLine { x: 0; y: bar.height }
            PathLine { x: 0; y: 0 }
        }
    }

    Row {
        anchors.fill: parent
        readonly property real share: (width - 64) / 4
        Repeater {
            model: bar.items.length === 4 ? [bar.items[0], bar.items[1], null, bar.items[2], bar.items[3]] : []
            delegate: Item {
                id: cell
                required property var modelData
                width: modelData === null ? 64 : parent.share
                height: bar.height
                ShellNavItem {
                    anchors.fill: parent
                    visible: cell.modelData !== null
                    glyph: cell.modelData ? cell.modelData.glyph : ""
                    label: cell.modelData ? cell.modelData.label : ""
                    badge: cell.modelData ? cell.modelData.badge : false
                    hint: cell.modelData ? cell.modelData.hint : ""
                    selected: cell.modelData !== null && cell.modelData.branch === bar.currentBranch
                    interactive: !bar.dimmed
                    onTapped: bar.itemTapped(cell.modelData.branch)
                }
            }
        }
    }

    SheetScrimLayer {
        objectName: "barScrim"
        anchors.fill: parent
        shown: bar.dimmed
        reducedMotion: bar.reducedMotion
        tapAction: () => bar.dimmedTapped()
    }
}
