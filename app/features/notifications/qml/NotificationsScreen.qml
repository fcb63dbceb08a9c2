import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.Notifications

// The notifications page at "/notifications": the user's notifications newest first, each opening in a sheet;
// pull down to refresh, older ones below a full window, "Mark all read" and the notification settings in the
// menu.
Rectangle {
    id: screen
    objectName: "NotificationsScreen"

    readonly property alias model: feed
    readonly property real columnWidth: Math.min(width, 760)

    color: AppTheme.colors.pageBackground

    NotificationsScreenModel {
        id: feed
        view: screen
    }

    Component {
        id: detailSheet
        NotificationDetailSheet {}
    }

    function openNotification(id) {
        const detail = feed.open(id)
        if (!detail.id)
            return
        ModalSheets.showAppModalSheet(screen, detailSheet, { isScrollControlled: true,
                                                             properties: { detail: detail, model: feed } })
    }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "notificationsBack"
            visible: !screen.PaneRoot.present
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => feed.back()
        }
        Text {
            anchors.centerIn: parent
            text: L10n.text("Notifications", "အသိပေးချက်များ")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
        AppBarIcon {
            id: menuButton
            objectName: "notificationsMenu"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/more-vertical.svg")
            tooltip: L10n.text("Show menu", "မီနူး ပြမယ်", "notifications page")
            tapAction: () => menu.popup(menuButton, 0, menuButton.height)
        }
        Menu {
            id: menu
            objectName: "notificationsMenuPopup"
            width: 300
            MenuItem {
                objectName: "menuReadAll"
                enabled: feed.hasUnread
                text: L10n.text("Mark all read", "အားလုံး ဖတ်ပြီးအဖြစ် သတ်မှတ်မယ်")
                icon.source: Qt.resolvedUrl("icons/double-check.svg")
                onTriggered: feed.markAllRead()
            }
            MenuItem {
                objectName: "menuSettings"
                text: L10n.text("Notification settings", "အသိပေးချက် ဆက်တင်")
                icon.source: Qt.resolvedUrl("icons/sliders.svg")
                onTriggered: feed.openSettings()
            }
        }
    }

    PushPermissionBanner {
        id: permissionBanner
        anchors.top: bar.bottom
        x: (screen.width - width) / 2
        width: screen.columnWidth
    }

    Item {
        id: content
        anchors.fill: parent
        anchors.topMargin: bar.height + permissionBanner.implicitHeight

        AppStatusView {
            objectName: "notificationsStatus"
            anchors.fill: parent
            visible: feed.phase === "status"
            featureName: L10n.text("Notifications", "အသိပေးချက်များ")
            retryAction: () => feed.retry()
        }

        FeedSkeleton {
            objectName: "notificationsSkeleton"
            visible: feed.phase === "skeleton"
            x: (content.width - width) / 2
            width: screen.columnWidth
        }

        Flickable {
            id: flick
            objectName: "notificationsList"
            anchors.fill: parent
            visible: feed.phase === "empty" || feed.phase === "list"
            // Always scrollable, so that a short page can still be pulled down.
            contentHeight: Math.max(height + 1, list.implicitHeight + 24)
            boundsBehavior: Flickable.DragOverBounds
            onDragEnded: if (contentY < -64) feed.refresh()

            Spinner {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                width: 22
                height: 22
                visible: feed.refreshing
                running: feed.refreshing
                color: AppTheme.colors.primary
            }

            EmptyFeed {
                objectName: "notificationsEmpty"
                visible: feed.phase === "empty"
                width: flick.width
                height: Math.max(implicitHeight, flick.height)
            }

            ColumnLayout {
                id: list
                visible: feed.phase === "list"
                x: (flick.width - width) / 2
                width: screen.columnWidth
                spacing: 0

                OfflineLine {
                    objectName: "notificationsOffline"
                    Layout.fillWidth: true
                    visible: feed.offline
                }
                Repeater {
                    model: feed.rows
                    ColumnLayout {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        spacing: 0
                        Rectangle {
                            visible: index > 0
                            Layout.fillWidth: true
                            Layout.leftMargin: 66
                            implicitHeight: 1
                            color: AppTheme.components.divider
                        }
                        NotificationTile {
                            objectName: "notificationTile_" + modelData.id
                            Layout.fillWidth: true
                            row: modelData
                            onTapped: screen.openNotification(modelData.id)
                        }
                    }
                }
                LoadOlderRow {
                    objectName: "notificationsLoadOlder"
                    Layout.fillWidth: true
                    visible: feed.showLoadOlder
                    loading: feed.loadingOlder
                    onClicked: feed.loadOlder()
                }
            }
        }
    }
}
