import QtQuick
import Corvella.Theme
import Corvella.RecordingTips

// The recording tips sheet after "Try a 5-second check" where the microphone cannot start (the renderer
// runs without the app's recorder), for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    RecordingTipsSheet {
        id: sheet
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        width: Math.min(parent.width - 16, 520)
        height: implicitHeight
        Component.onCompleted: sheet.model.startCheck()
    }
}
