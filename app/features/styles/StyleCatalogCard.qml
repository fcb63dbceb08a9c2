import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n

// A catalogue template: its name with the level mark, the description, and its toggle on the right, on an
// outlined card. Only the toggle acts.
Rectangle {
    id: card

    property var item: ({})
    signal toggleTapped()

    implicitHeight: Math.max(68, column.implicitHeight + 24)
    radius: 14
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    Column {
        id: column
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: toggle.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Item {
            width: parent.width
            height: Math.max(name.height, level.height)
            Text {
                id: name
                width: parent.width - (level.visible ? level.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: card.item.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(15, Font.DemiBold)
                color: AppTheme.colors.textPrimary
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
    AddToggleButton {
        id: toggle
        objectName: "styleToggle-" + (card.item.id || "")
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        state_: card.item.toggle || "unavailable"
        busy: !!card.item.busy
        dimmed: !!card.item.dimmed
        tappable: !!card.item.tappable
        spokenLabel: card.item.spokenLabel || ""
        onClicked: card.toggleTapped()
    }
}
