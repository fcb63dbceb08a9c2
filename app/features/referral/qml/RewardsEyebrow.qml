import QtQuick
import Corvella.Theme
import Corvella.Referral

// A section caption, with an optional view at its right end.
Item {
    id: eyebrow

    property string text: ""
    default property alias trailing: end.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(caption.implicitHeight, end.childrenRect.height)

    Text {
        id: caption
        anchors.left: parent.left
        anchors.right: end.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: eyebrow.text
        elide: Text.ElideRight
        font: AppTheme.font(12, Font.Bold)
        color: RewardsLook.muted(AppTheme.dark)
        Accessible.role: Accessible.Heading
    }
    Item {
        id: end
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
