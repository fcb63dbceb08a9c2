import QtQuick
import QtQuick.Controls
import Corvella.L10n
import Corvella.Theme

// Ten seconds back or forward: a 44 px round transparent button.
AbstractButton {
    id: root

    property bool forward: false

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: forward ? L10n.text("Forward 10 seconds", "10 စက္ကန့် ရှေ့သို့")
                             : L10n.text("Back 10 seconds", "10 စက္ကန့် နောက်သို့")
    ToolTip.visible: hovered
    ToolTip.text: Accessible.name

    background: Rectangle {
        radius: width / 2
        color: root.hovered ? AppTheme.components.iconButtonBackground : "transparent"
        border.width: root.visualFocus ? 1 : 0
        border.color: AppTheme.colors.primary
    }
    contentItem: Column {
        Accessible.ignored: true
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.forward ? "↻" : "↺"
            font.pixelSize: 20
            color: AppTheme.colors.textPrimary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "10"
            font.pixelSize: 9
            font.bold: true
            color: AppTheme.colors.textPrimary
        }
    }
}
