import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.WindowVisibility

// A microphone in a circle whose tint breathes (900 ms each way) while active; still under reduced motion.
Rectangle {
    id: mic

    property bool active: false
    property real t: 0

    implicitWidth: 44
    implicitHeight: 44
    radius: width / 2
    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.10 + 0.18 * t)

    TintedIcon {
        anchors.centerIn: parent
        width: 22
        height: 22
        sourceSize: Qt.size(44, 44)
        source: Qt.resolvedUrl("icons/mic.svg")
        color: AppTheme.colors.primary
    }

    SequentialAnimation on t {
        running: mic.active && mic.visible && AppWindow.visible && !AppMotion.reduced
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 900; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 900; easing.type: Easing.InOutQuad }
        onRunningChanged: if (!running) mic.t = 0
    }
}
