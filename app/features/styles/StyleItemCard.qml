import QtQuick
import QtQuick.Templates as T
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n

// The card of one style in the My Library and Create Custom lists: a stripe, the name with its marks and
// level, the description, and the trailing control on the right. A tap, a press and hold or a secondary
// click opens the style's actions.
T.AbstractButton {
    id: card

    property var item: ({})
    property Component trailing: null
    signal actionsRequested()

    readonly property bool isDefault: !!item.isDefault
    readonly property color accent: StylesScreenLook.accent(AppTheme.dark)

    implicitHeight: Math.max(72, column.implicitHeight + 28)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: item.name || ""
    Accessible.description: item.description || ""
    onClicked: actionsRequested()
    onPressAndHold: actionsRequested()

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: card.actionsRequested()
    }

    background: Rectangle {
        radius: 14
        color: card.isDefault ? StyleLook.faint(card.accent, 0.08)
                              : card.hovered ? AppTheme.components.listSelection : AppTheme.components.cardColor
        border.width: card.isDefault ? 1.5 : 1
        border.color: card.isDefault ? card.accent : AppTheme.components.cardBorder
        Rectangle {
            x: 0; y: 12
            width: 4; height: parent.height - 24; radius: 2
            color: card.isDefault ? card.accent : AppTheme.components.divider
        }
    }
    contentItem: null

    Column {
        id: column
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.right: slot.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Item {
            width: parent.width
            height: Math.max(nameRow.height, level.height)
            Row {
                id: nameRow
                width: parent.width - (level.visible ? level.width + 8 : 0)
                spacing: 6
                Text {
                    id: name
                    width: Math.min(implicitWidth, nameRow.width - (marks.width > 0 ? marks.width + 6 : 0))
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.item.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.font(15, Font.DemiBold)
                    color: AppTheme.colors.textPrimary
                }
                Row {
                    id: marks
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    DefaultChip { objectName: "defaultChip"; visible: card.isDefault }
                    CustomBadge { objectName: "customBadge"; visible: !!card.item.custom }
                }
            }
            LevelChip {
                id: level
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !!card.item.hasLevel
                label: card.item.levelLabel || ""
                levelKey: card.item.levelKey || ""
            }
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: card.item.description || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: AppTheme.font(12)
            color: AppTheme.colors.textSupporting
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }
    Loader {
        id: slot
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: item ? item.implicitWidth : 0
        height: item ? item.implicitHeight : 0
        sourceComponent: card.trailing
    }
}
