import QtQuick
import Corvella.Theme

// Three card shapes, a stripe and two bars each, while a list loads. It does not scroll.
Column {
    spacing: 8
    Repeater {
        model: 3
        Rectangle {
            width: parent.width
            height: 76
            radius: 14
            color: AppTheme.components.cardColor
            border.width: 1
            border.color: AppTheme.components.cardBorder
            Rectangle { x: 0; y: 12; width: 4; height: parent.height - 24; radius: 2; color: AppTheme.components.divider }
            Rectangle { x: 20; y: 20; width: parent.width * 0.45; height: 12; radius: 6; color: AppTheme.components.divider }
            Rectangle { x: 20; y: 44; width: parent.width * 0.7; height: 10; radius: 5; color: AppTheme.components.divider }
        }
    }
}
