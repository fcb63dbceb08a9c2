import QtQuick
import Corvella.Theme

// A section of the rewards page: a surface card with a hairline border, 16 pixels of space around one column.
Rectangle {
    id: card

    default property alias content: column.data
    property bool strongBorder: false
    property alias spacing: column.spacing

    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: card.strongBorder ? AppTheme.colors.outline : AppTheme.components.cardBorder

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12
    }
}
