import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The top of a settings sheet: the grip (in the bottom presentation only), the title and a close button.
Column {
    id: top

    property string title: ""
    signal closeTapped()

    spacing: 4

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle {
            y: 8
            width: 36
            height: 4
            radius: 2
            color: AppTheme.components.sheetHandle
        }
        implicitHeight: shown ? 16 : 0
    }
    Item {
        width: parent.width
        height: 48
        Text {
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: closeButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: top.title
            elide: Text.ElideRight
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
            Accessible.role: Accessible.Heading
        }
        AppBarIcon {
            id: closeButton
            objectName: "sheetClose"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/close.svg")
            tooltip: L10n.text("Close", "ပိတ်မယ်", "settings sheet")
            tapAction: () => top.closeTapped()
        }
    }
}
