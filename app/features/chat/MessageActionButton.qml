import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets

// One action under an answer: an icon on a small tile inside a 44 by 44 target, named by its label (also the
// tooltip); the icon in the given colour, else the muted one.
T.AbstractButton {
    id: root

    property url iconSource
    property string label
    property var tapAction: null
    property color iconColor: "transparent"

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: if (typeof tapAction === "function") tapAction()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {}
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 32
            height: 32
            radius: 8
            color: root.hovered || root.visualFocus ? AppTheme.components.iconButtonBackground : "transparent"
            border.width: root.visualFocus ? 1 : 0
            border.color: AppTheme.colors.primary
            Accessible.ignored: true
            TintedIcon {
                anchors.centerIn: parent
                width: 18
                height: 18
                sourceSize: Qt.size(36, 36)
                source: root.iconSource
                color: root.iconColor.a > 0 ? root.iconColor : AppTheme.colors.textSecondary
            }
        }
    }

    ToolTipArea {
        anchors.fill: parent
        text: root.label
    }
}
