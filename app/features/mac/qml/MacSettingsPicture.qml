import QtQuick
import Corvella.Theme
import Corvella.Mac

// The place in the desktop's settings where the user acts, drawn: the pane's caption over the app's row with
// its switch on, outlined in the accent colour to show which row to turn on.
Rectangle {
    id: picture

    property string appName: ""

    implicitWidth: 300
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: MacPermissionLook.picturePanel(AppTheme.dark)
    Accessible.ignored: true

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        Text {
            // The same words in every language: they name the pane as the settings show it.
            text: "Privacy & Security \u203A Accessibility"
            color: AppTheme.colors.textSupporting
            font: AppTheme.font(11, Font.DemiBold)
        }
        Rectangle {
            objectName: "pictureRow"
            width: parent.width
            height: 44
            radius: 8
            color: MacPermissionLook.pictureRow(AppTheme.dark)
            border.width: 2
            border.color: MacPermissionLook.rowOutline()

            Image {
                id: icon
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                sourceSize: Qt.size(48, 48)
                source: "qrc:/qt/qml/Corvella/Widgets/images/app_icon.svg"
            }
            Text {
                anchors.left: icon.right
                anchors.leftMargin: 10
                anchors.right: track.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: picture.appName
                elide: Text.ElideRight
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(13, Font.DemiBold)
            }
            Rectangle {
                id: track
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 20
                radius: 10
                color: MacPermissionLook.switchTrack()
                Rectangle {
                    anchors.right: parent.right
                    anchors.rightMargin: 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 8
                    color: MacPermissionLook.switchKnob()
                }
            }
        }
    }
}
