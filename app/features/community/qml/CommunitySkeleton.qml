import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.WindowVisibility

// Placeholder blocks in the shape of what is loading ("guideCards", "threadCards", "post" or "thread"),
// pulsing between full and 45 % opacity, 1100 ms each way, unless motion is reduced; announced once as
// "Loading…".
Item {
    id: skeleton

    property string shape: "threadCards"
    property real padding: 16
    property bool reducedMotion: AppMotion.reduced
    readonly property bool pulsing: pulse.running
    readonly property color block: AppTheme.community.placeholder
    // Where the pulse stands. The blocks take it in steps of 1/256, the finest opacity a painter draws with,
    // so that a frame is drawn only when the picture changes: near either end of each sweep the eased pulse
    // moves by less than a step between ticks, and a page that is loading keeps its processor for the load.
    property real pulseLevel: 1.0

    implicitHeight: column.implicitHeight + 2 * padding
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.text("Loading…", "ဖွင့်နေပါတယ်…")

    SequentialAnimation on pulseLevel {
        id: pulse
        running: skeleton.visible && AppWindow.visible && !skeleton.reducedMotion
        loops: Animation.Infinite
        NumberAnimation { from: 1.0; to: 0.45; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.45; to: 1.0; duration: 1100; easing.type: Easing.InOutQuad }
    }

    Column {
        id: column
        x: skeleton.padding
        y: skeleton.padding
        width: skeleton.width - 2 * skeleton.padding
        spacing: 12
        objectName: "skeletonBlocks"
        opacity: Math.round(skeleton.pulseLevel * 256) / 256
        Accessible.ignored: true

        Repeater {
            model: skeleton.shape === "guideCards" ? [0.9, 0.7, 0.8, 0.6] : []
            CommunityCard {
                required property var modelData
                width: column.width
                height: 64 + 24
                Rectangle { x: 12; y: 12; width: 96; height: 64; radius: 8; color: skeleton.block }
                Column {
                    x: 120
                    y: 14
                    width: parent.width - x - 12
                    spacing: 8
                    Rectangle { width: parent.width * modelData; height: 14; radius: 4; color: skeleton.block }
                    Rectangle { width: parent.width; height: 12; radius: 4; color: skeleton.block }
                    Rectangle { width: 64; height: 16; radius: 8; color: skeleton.block }
                }
            }
        }
        Repeater {
            model: skeleton.shape === "threadCards" ? [0.85, 0.6, 0.75, 0.9, 0.55] : []
            CommunityCard {
                required property var modelData
                width: column.width
                height: 14 + 24 + 36
                Rectangle { x: 12; y: 12; width: (parent.width - 24) * modelData; height: 14; radius: 4; color: skeleton.block }
                Rectangle { x: 12; y: 38; width: 24; height: 24; radius: 12; color: skeleton.block }
                Rectangle { x: 44; y: 44; width: 120; height: 12; radius: 4; color: skeleton.block }
            }
        }
        Column {
            visible: skeleton.shape === "post"
            width: column.width
            spacing: 12
            Rectangle { width: parent.width * 0.8; height: 22; radius: 6; color: skeleton.block }
            Rectangle { width: parent.width; height: parent.width * 9 / 16; radius: 12; color: skeleton.block }
            Repeater {
                model: skeleton.shape === "post" ? [1.0, 0.95, 0.9, 1.0, 0.6] : []
                Rectangle { required property var modelData; width: column.width * modelData; height: 12; radius: 4; color: skeleton.block }
            }
        }
        Column {
            visible: skeleton.shape === "thread"
            width: column.width
            spacing: 12
            Rectangle { width: 72; height: 12; radius: 6; color: skeleton.block }
            Rectangle { width: parent.width * 0.85; height: 22; radius: 6; color: skeleton.block }
            Rectangle { width: 160; height: 12; radius: 4; color: skeleton.block }
            Rectangle { width: parent.width; height: 12; radius: 4; color: skeleton.block }
            Rectangle { width: parent.width * 0.7; height: 12; radius: 4; color: skeleton.block }
            Repeater {
                model: skeleton.shape === "thread" ? [0.8, 0.6, 0.7] : []
                CommunityCard {
                    required property var modelData
                    width: column.width
                    height: 24 + 12 + 36
                    Rectangle { x: 12; y: 12; width: 24; height: 24; radius: 12; color: skeleton.block }
                    Rectangle { x: 44; y: 18; width: 140; height: 12; radius: 4; color: skeleton.block }
                    Rectangle { x: 12; y: 48; width: (parent.width - 24) * modelData; height: 12; radius: 4; color: skeleton.block }
                }
            }
        }
    }
}
