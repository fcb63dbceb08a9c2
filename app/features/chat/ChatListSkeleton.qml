import QtQuick
import Corvella.Theme

// The placeholder of the chat list while it loads: a short heading bar, then five card-shaped placeholders,
// each with a title bar (alternately longer and shorter), two short bars and a full-width bar.
ChatSkeletonPulse {
    id: skeleton
    objectName: "chatListSkeleton"

    property real availableWidth: 360

    Column {
        width: skeleton.availableWidth
        spacing: 12
        ChatSkeletonBone { boneWidth: parent.width * 0.3; height: 18; radius: 6 }
        Repeater {
            model: 5
            Rectangle {
                id: card
                required property int index
                width: parent.width
                height: cardColumn.implicitHeight + 28
                radius: 16
                color: "transparent"
                border.width: 1
                border.color: AppTheme.components.cardBorder
                Accessible.ignored: true
                Column {
                    id: cardColumn
                    x: 14
                    y: 14
                    width: card.width - 28
                    spacing: 10
                    ChatSkeletonBone { boneWidth: parent.width * (card.index % 2 === 0 ? 0.7 : 0.5); height: 16 }
                    Row {
                        spacing: 8
                        ChatSkeletonBone { boneWidth: 64; height: 12 }
                        ChatSkeletonBone { boneWidth: 48; height: 12 }
                    }
                    ChatSkeletonBone { height: 12 }
                }
            }
        }
    }
}
