import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Onboarding

// A survey answer: a stadium chip with its icon and label; chosen, a check takes the icon's place and the
// chip is outlined and tinted.
T.AbstractButton {
    id: root

    property string iconName: ""
    property bool selected: false

    implicitHeight: 44
    implicitWidth: Math.min(row.implicitWidth + 28, parent ? parent.width : 1000)
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: height / 2
        color: root.selected ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
                             : AppTheme.components.chipBackground
        border.width: root.selected || root.visualFocus ? 1.5 : 1
        border.color: root.selected || root.visualFocus ? AppTheme.colors.primary : AppTheme.components.cardBorder
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            OnboardingGlyph {
                anchors.verticalCenter: parent.verticalCenter
                size: 18
                name: root.selected ? "check-circle" : root.iconName
                color: root.selected ? AppTheme.colors.primary : AppTheme.colors.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, row.parent.width - 26)
                text: root.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(14, root.selected ? Font.DemiBold : Font.Normal)
                color: AppTheme.colors.textPrimary
            }
        }
    }
}
