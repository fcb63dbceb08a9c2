import QtQuick
import Corvella.Theme
import Corvella.Vocabulary

// The list's shape while the terms load: a line, then three rows. It stays still, so a slow load does not
// flicker.
Column {
    id: root

    property bool dark: AppTheme.dark

    spacing: 12

    Rectangle {
        width: 240
        height: 14
        radius: 7
        color: VocabularyLook.skeletonBar(root.dark)
    }
    Repeater {
        model: 3
        Rectangle {
            width: root.width
            height: 64
            radius: 12
            color: AppTheme.components.cardColor
            border.width: 1
            border.color: AppTheme.components.cardBorder
            Column {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle { width: 120; height: 14; radius: 7; color: VocabularyLook.skeletonBar(root.dark) }
                Rectangle { width: 180; height: 10; radius: 5; color: VocabularyLook.skeletonBar(root.dark) }
            }
        }
    }
}
