import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NotificationBell

// The bell that opens the notifications page, with the unread badge. The regular form is the shared app-bar
// button; the compact one (the sidebar's account row) a small square button with a 20-point bell. Either is
// one button for assistive technology, whose label carries the exact count.
Item {
    id: bell
    property bool compact: false
    readonly property alias model: bellModel

    implicitWidth: compact ? 30 : regular.implicitWidth
    implicitHeight: compact ? 30 : regular.implicitHeight
    objectName: "notificationBell"

    NotificationBellModel { id: bellModel }

    AppBarIcon {
        id: regular
        visible: !bell.compact
        anchors.fill: parent
        iconSource: Qt.resolvedUrl("icons/bell.svg")
        tooltip: L10n.text("Notifications", "အသိပေးချက်များ")
        tapAction: () => bellModel.open()
        Accessible.name: bellModel.accessibleLabel
        badge: NotificationBadge {
            x: regular.width - width + 2
            y: -2
            text: bellModel.badgeText
        }
    }

    T.AbstractButton {
        id: compactButton
        visible: bell.compact
        anchors.fill: parent
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: bellModel.accessibleLabel
        onClicked: bellModel.open()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: Rectangle {
            radius: 8
            color: compactButton.hovered ? AppTheme.components.listSelection : "transparent"
            border.width: compactButton.visualFocus ? 1 : 0
            border.color: AppTheme.colors.primary
        }
        contentItem: Item {
            TintedIcon {
                id: compactIcon
                anchors.centerIn: parent
                width: 20
                height: 20
                source: Qt.resolvedUrl("icons/bell.svg")
                sourceSize: Qt.size(40, 40)
                // Drawn at twice its size: fitted from the start, so that its picture is drawn once.
                fillMode: Image.PreserveAspectFit
                color: AppTheme.colors.textPrimary
            }
            NotificationBadge {
                compact: true
                x: compactIcon.x + compactIcon.width - width / 2 - 1
                y: compactIcon.y - 5
                text: bellModel.badgeText
            }
        }
        ToolTipArea {
            anchors.fill: parent
            text: L10n.text("Notifications", "အသိပေးချက်များ")
        }
    }
}
