import QtQuick
import Corvella.Widgets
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
    PillButton {
        id: button
        objectName: "captureWaitButton"
        kind: PillStyle.Text
        text: root.buttonLabel
        width: Math.max(64, implicitWidth)
        height: 44
        leftPadding: 12
        rightPadding: 12
        anchors.verticalCenter: parent.verticalCenter
        pressAction: typeof root.buttonAction === "function" ? () => root.buttonAction() : null
    }
}
