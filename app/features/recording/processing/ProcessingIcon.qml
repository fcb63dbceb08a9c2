import QtQuick
import Corvella.Widgets
import Corvella.Theme

// Three teal circles that breathe with the pulse (p), around a glyph that moves with the motion value (m):
// while refining a sparkle turning once per cycle, otherwise an equaliser bobbing up and down.
Item {
    id: root

    property real pulse: 0
    property real motion: 0
    property bool refining: false

    readonly property color accent: PopupLook.accent(AppTheme.dark)

    implicitWidth: 100
    implicitHeight: 100
    Accessible.ignored: true

    Rectangle {
        anchors.centerIn: parent
        width: 72; height: 72; radius: 36
        color: root.accent
        opacity: 0.04 * (1 - root.pulse)
        scale: 1.3 + 0.2 * root.pulse
    }
    Rectangle {
        anchors.centerIn: parent
        width: 72; height: 72; radius: 36
        color: root.accent
        opacity: 0.08 * (1 - root.pulse)
        scale: 1.15 + 0.12 * root.pulse
    }
    Rectangle {
        id: core
        anchors.centerIn: parent
        width: 72; height: 72; radius: 36
        color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.1 + 0.06 * root.pulse)
        scale: 1 + 0.06 * root.pulse

        StrokeGlyph {
            anchors.centerIn: parent
            visible: root.refining
            size: 32
            color: root.accent
            rotation: 360 * root.motion
            path: "M12 3c.6 4.4 2.6 6.4 7 7-4.4.6-6.4 2.6-7 7-.6-4.4-2.6-6.4-7-7 4.4-.6 6.4-2.6 7-7z"
                  + "M18.5 15.5c.2 1.5.9 2.2 2.4 2.4-1.5.2-2.2.9-2.4 2.4-.2-1.5-.9-2.2-2.4-2.4 1.5-.2 2.2-.9 2.4-2.4z"
        }
        Row {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 3 * Math.sin(2 * Math.PI * root.motion)
            visible: !root.refining
            spacing: 4
            Repeater {
                model: [14, 26, 20, 10]
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 4
                    height: modelData
                    radius: 2
                    color: root.accent
                }
            }
        }
    }
}
