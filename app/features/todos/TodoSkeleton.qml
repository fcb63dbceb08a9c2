import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Todos
import Corvella.WindowVisibility

// The to-do list's loading placeholder: a title bar and five rows of grey blocks, pulsing unless motion is
// reduced. One element for assistive technology.
Item {
    id: skeleton

    property real pulse: 1
    readonly property bool still: AppMotion.reduced

    implicitHeight: blocks.implicitHeight
    Accessible.role: Accessible.ProgressBar
    Accessible.name: L10n.text("Refresh", "ပြန်လည်ဆန်းသစ်မယ်")

    Column {
        id: blocks
        width: parent.width
        spacing: 18
        opacity: skeleton.still ? 1 : skeleton.pulse
        Accessible.ignored: true

        Rectangle { width: 120; height: 14; radius: 7; color: AppTheme.components.chipBackground }
        Repeater {
            model: [0.82, 0.64, 0.9, 0.55, 0.72]
            delegate: Row {
                required property real modelData
                width: blocks.width
                spacing: 12
                Rectangle { width: 20; height: 20; radius: 6; color: AppTheme.components.chipBackground }
                Column {
                    width: parent.width - 32
                    spacing: 8
                    Rectangle { width: parent.width * modelData; height: 12; radius: 6; color: AppTheme.components.chipBackground }
                    Row {
                        spacing: 6
                        Rectangle { width: 56; height: 18; radius: 9; color: AppTheme.components.chipBackground }
                        Rectangle { width: 74; height: 18; radius: 9; color: AppTheme.components.chipBackground }
                    }
                }
            }
        }
    }

    SequentialAnimation on pulse {
        running: skeleton.visible && !skeleton.still && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 0.55; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.55; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
    }
}
