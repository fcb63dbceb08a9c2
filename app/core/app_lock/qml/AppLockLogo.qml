import QtQuick
import Corvella.AppLock
import Corvella.Theme
import Corvella.Widgets

// The app's logo at 128 points, with a small round lock badge at its lower right when badged.
Item {
    id: logo
    property bool badged: false
    width: 128
    height: 128

    Image {
        anchors.fill: parent
        source: "images/logo.svg"
        sourceSize: Qt.size(256, 256)
        fillMode: Image.PreserveAspectFit
    }

    Rectangle {
        objectName: "appLockBadge"
        visible: logo.badged
        width: 40
        height: 40
        radius: 20
        x: parent.width - width + 4
        y: parent.height - height + 4
        color: AppTheme.colors.primary
        border.width: 3
        border.color: AppLockLook.background(AppTheme.dark)

        TintedIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize: Qt.size(40, 40)
            source: "images/lock.svg"
            color: AppTheme.colors.onPrimary
        }
    }
}
