import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Referral
import Corvella.Widgets

// A share channel: a bordered tile with the app's badge (its brand colour and first letter, or the share
// icon on a neutral badge) over its label. Without a tap action it is disabled.
T.AbstractButton {
    id: button

    property string label: ""
    property color brand: "transparent"
    property url iconSource: ""
    property var tapAction: null

    enabled: typeof tapAction === "function"
    implicitHeight: 76
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: if (typeof tapAction === "function") tapAction(button)

    background: Rectangle {
        radius: 14
        color: button.hovered ? AppTheme.components.listSelection : "transparent"
        border.width: 1
        border.color: AppTheme.components.cardBorder
    }
    contentItem: Column {
        spacing: 6
        topPadding: 10
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30
            height: 30
            radius: 15
            color: button.brand.a > 0 ? button.brand : AppTheme.components.chipBackground
            Text {
                anchors.centerIn: parent
                visible: button.brand.a > 0
                text: button.label.charAt(0)
                font: AppTheme.font(14, Font.Bold)
                color: RewardsLook.heroText()
            }
            TintedIcon {
                anchors.centerIn: parent
                visible: button.brand.a === 0
                width: 16
                height: 16
                source: button.iconSource
                color: AppTheme.colors.textPrimary
            }
        }
        Text {
            width: button.width - 8
            x: 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: button.label
            font: AppTheme.font(12, Font.DemiBold)
            color: AppTheme.colors.textPrimary
        }
    }
}
