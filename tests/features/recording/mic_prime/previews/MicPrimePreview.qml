import QtQuick
import Corvella.Theme
import Corvella.MicPrime

// The microphone privacy sheet, for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    MicPrivacyPrimeSheet {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        width: Math.min(parent.width - 16, 520)
        height: implicitHeight
    }
}
