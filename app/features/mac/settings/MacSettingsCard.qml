import QtQuick
import Corvella.Theme

// A rounded, outlined surface that stacks its rows with a thin line between neighbours.
Rectangle {
    id: card

    default property alias rows: column.data

    implicitWidth: 360
    implicitHeight: column.implicitHeight
    height: implicitHeight
    radius: 14
    color: AppTheme.colors.surface
    border.width: 1
    border.color: AppTheme.components.cardBorder
    clip: true

    Column {
        id: column
        width: card.width
    }
    Repeater {
        model: Math.max(0, column.visibleChildren.length - 1)
        delegate: Rectangle {
            required property int index
            x: 1
            y: column.visibleChildren[index + 1] ? column.visibleChildren[index + 1].y : 0
            width: card.width - 2
            height: 1
            color: AppTheme.components.cardBorder
        }
    }
}
