import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n

// "Add reminder": a "+" disc and the label, one button.
T.AbstractButton {
    id: card
    objectName: "addReminderCard"

    signal tapped()

    implicitHeight: Math.max(48, row.implicitHeight + 20)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    onClicked: card.tapped()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 14
        color: card.hovered || card.down
               ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
               : AppTheme.colors.surface
        border.width: 1
        border.color: card.visualFocus ? AppTheme.colors.primary : AppTheme.colors.outline
    }
    contentItem: Item {
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 12
            Rectangle {
                implicitWidth: 28
                implicitHeight: 28
                radius: 14
                color: AppTheme.colors.primary
                Text {
                    anchors.centerIn: parent
                    text: "+"
                    font: AppTheme.font(18, Font.Bold)
                    color: AppTheme.colors.onPrimary
                }
            }
            Text {
                id: label
                Layout.fillWidth: true
                text: L10n.text("Add reminder", "သတိပေးချက် ထည့်မယ်")
                wrapMode: Text.Wrap
                font: AppTheme.font(15, Font.DemiBold)
                color: AppTheme.colors.primary
            }
        }
    }
}
