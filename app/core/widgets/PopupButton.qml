import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// A standard button in the popup look: filled and elevated buttons are teal pills with white ink, outlined
// ones accent pills with an outline, text buttons accent labels; label 15, weight 700, at least 48 high.
T.Button {
    id: root

    property int buttonType: PopupLook.Filled
    readonly property bool dark: AppTheme.dark
    readonly property color ink: PopupLook.buttonForeground(buttonType, dark, enabled)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 20
    rightPadding: 20
    topPadding: 8
    bottomPadding: 8
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: height / 2
        color: PopupLook.buttonBackground(root.buttonType, root.dark, root.enabled)
        border.width: PopupLook.buttonOutlineWidth(root.buttonType)
        border.color: PopupLook.buttonOutline(root.buttonType, root.dark)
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
        elide: Text.ElideRight
    }
}
