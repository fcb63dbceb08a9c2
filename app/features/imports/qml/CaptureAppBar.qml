import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The app bar of a capture screen: a close button that leaves the screen, the title, and room on the right for
// a status (such as whether a text note is saved).
Item {
    id: root

    property string title: ""
    property var closeAction: null
    default property alias trailing: trailingSlot.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: 56

    AppBarIcon {
        id: close
        objectName: "captureClose"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconText: "\u2715"
        tooltip: L10n.text("Close", "ပိတ်မယ်", "import")
        tapAction: root.closeAction
    }
    Text {
        objectName: "captureTitle"
        anchors.left: close.right
        anchors.leftMargin: 8
        anchors.right: trailingSlot.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        font.family: AppTheme.titleLarge.font.family
        font.pixelSize: AppTheme.titleLarge.font.pixelSize
        font.weight: 600
        color: AppTheme.colors.onSurface
        Accessible.role: Accessible.Heading
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
