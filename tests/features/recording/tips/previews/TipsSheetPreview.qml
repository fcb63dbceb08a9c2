import QtQuick
import Corvella.Theme
import Corvella.RecordingTips

// The recording tips sheet as it opens, for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    RecordingTipsSheet {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        width: Math.min(parent.width - 16, 520)
        height: implicitHeight
    }
}
