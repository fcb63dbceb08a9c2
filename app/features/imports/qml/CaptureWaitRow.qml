import QtQuick
import QtQuick.Controls
import Corvella.Theme

// The line under the primary button while an import is waited for: the message, and a text button (such as
// "Cancel") beside it.
Row {
    id: root

    property string message: ""
    property string buttonLabel: ""
    property var buttonAction: null

    width: parent ? parent.width : implicitWidth
    spacing: 8

    Text {
        width: root.width - button.width - root.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: root.message
        wrapMode: Text.Wrap
        font.family: AppTheme.bodySmall.font.family
        font.pixelSize: AppTheme.bodySmall.font.pixelSize
        color: AppTheme.colors.textSupporting
    }
    Button {
        id: button
        objectName: "captureWaitButton"
        flat: true
        text: root.buttonLabel
        implicitWidth: Math.max(64, contentItem.implicitWidth + leftPadding + rightPadding)
        implicitHeight: 44
        onClicked: if (typeof root.buttonAction === "function") root.buttonAction()
    }
}
