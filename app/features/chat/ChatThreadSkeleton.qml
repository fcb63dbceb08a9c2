import QtQuick

// The placeholder of a conversation's messages while they load: a short question on the right, a tall
// answer on the left and another short question.
ChatSkeletonPulse {
    id: skeleton
    objectName: "chatThreadSkeleton"

    property real availableWidth: 360

    Column {
        width: skeleton.availableWidth
        spacing: 16
        Item {
            width: parent.width
            height: 40
            ChatSkeletonBone { anchors.right: parent.right; boneWidth: parent.width * 0.45; height: 40; radius: 16 }
        }
        ChatSkeletonBone { boneWidth: parent.width * 0.8; height: 120; radius: 16 }
        Item {
            width: parent.width
            height: 40
            ChatSkeletonBone { anchors.right: parent.right; boneWidth: parent.width * 0.35; height: 40; radius: 16 }
        }
    }
}
