import QtQuick
import Corvella.Theme

// Shown once the user stopped waiting while the request still runs: an hourglass and the message, read out
// as it appears.
Row {
    id: root

    property string message: ""

    width: parent ? parent.width : implicitWidth
    spacing: 10
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: "\u231B"
        font.pixelSize: 18
        color: AppTheme.colors.textSupporting
        Accessible.ignored: true
    }
    Text {
        width: root.width - 28
        anchors.verticalCenter: parent.verticalCenter
        text: root.message
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyMedium.font.family
        font.pixelSize: AppTheme.bodyMedium.font.pixelSize
        color: AppTheme.colors.textSecondary
    }
}
