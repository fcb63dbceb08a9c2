import QtQuick
import Corvella.Theme

// The line between two rows of a card, starting under the titles.
Item {
    width: parent ? parent.width : 0
    height: 1
    Rectangle {
        x: 68
        width: parent.width - 68
        height: 1
        color: AppTheme.components.divider
    }
}
