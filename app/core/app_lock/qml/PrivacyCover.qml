import QtQuick
import Corvella.AppLock
import Corvella.Theme

// Hides the window's content while the app is not in front: the logo alone, no controls.
Rectangle {
    color: AppLockLook.background(AppTheme.dark)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    AppLockLogo {
        anchors.centerIn: parent
    }
}
