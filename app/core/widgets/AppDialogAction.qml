import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// A text action of AppDialog: a soft pill (0xFF172839 / 0xFFEEF3F7) with the label in the accent colour,
// 15 and weight 700, at least 48 high.
T.Button {
    id: root

    readonly property color ink: PopupLook.buttonForeground(PopupLook.TextButton, AppTheme.dark, enabled)

    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(48, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: height / 2
        color: AppTheme.colors.surfaceContainerHighest
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.ink
            opacity: root.enabled && (root.hovered || root.down || root.visualFocus) ? 0.10 : 0
        }
    }
    contentItem: Text {
        text: root.text
        color: root.ink
        font: PopupText.plain(AppTheme.font(15, Font.Bold))
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }
}
