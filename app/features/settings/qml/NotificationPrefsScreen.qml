import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.SidePages
import Corvella.Settings

// "/settings/notifications": which kinds of push messages and e-mails the backend may send.
Rectangle {
    id: root

    readonly property alias pageState: pageState
    readonly property bool wide: width >= 600

    color: AppTheme.colors.pageBackground

    function leave() {
        const router = AppRouter.router
        if (router && !router.pop())
            router.go("/settings")
    }

    NotificationPrefsState {
        id: pageState
        onSaved: (message) => AppToast.success(root, message)
        onSaveFailed: (message) => AppToast.error(root, message)
    }

    SettingsAppBar {
        id: header
        objectName: "notificationsAppBar"
        width: parent.width
        title: L10n.text("Notifications", "အသိပေးချက်များ")
        showBack: !root.PaneRoot.present
        onBack: root.leave()
    }

    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            width: root.wide ? Math.min(720, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 8

            // The banner hides itself and then takes no height; reading the loaded item's own visibility here
            // would tie it to the loader's and keep it hidden for good.
            Loader {
                id: bannerBlock
                width: parent.width
                active: pageState.permissionBanner.toString() !== ""
                source: pageState.permissionBanner
            }
            Item { width: 1; height: 16; visible: bannerBlock.height > 0 }
            Loader {
                width: parent.width
                active: pageState.recordingReminders.toString() !== ""
                source: pageState.recordingReminders
            }
            Item { width: 1; height: 24; visible: pageState.recordingReminders.toString() !== "" }

            PrefsSkeleton {
                width: parent.width
                visible: pageState.loading
            }

            Column {
                width: parent.width
                visible: !pageState.loading
                spacing: 12

                Rectangle {
                    objectName: "notificationsLoadFailed"
                    width: parent.width
                    visible: pageState.loadFailed
                    height: failedRow.implicitHeight + 24
                    radius: 12
                    color: AppTheme.colors.errorContainer
                    Row {
                        id: failedRow
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 12
                        TintedIcon {
                            width: 22
                            height: 22
                            source: Qt.resolvedUrl("icons/cloud-off.svg")
                            color: AppTheme.colors.errorText
                        }
                        Text {
                            width: parent.width - 34 - retryButton.width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.text("Couldn't load your notification settings. The switches below may not be your saved choices.",
                                            "အသိပေးချက် ဆက်တင်တွေကို ဖွင့်လို့ မရပါ။ အောက်က ခလုတ်တွေဟာ သင်သိမ်းထားတဲ့ ရွေးချယ်မှုတွေ မဟုတ်နိုင်ပါဘူး။")
                            wrapMode: Text.Wrap
                            font: AppTheme.bodyMedium.font
                            color: AppTheme.colors.errorText
                        }
                        PillButton {
                            id: retryButton
                            objectName: "notificationsRetry"
                            anchors.verticalCenter: parent.verticalCenter
                            height: 40
                            kind: PillStyle.Text
                            text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "notification settings")
                            pressAction: () => pageState.retry()
                        }
                    }
                }

                Text {
                    width: parent.width
                    text: L10n.text("Choose what we notify you about. Turning these off stops the matching push and email.",
                                    "ဘာတွေအကြောင်း အသိပေးစေချင်လဲ ရွေးပါ။ ပိတ်လိုက်ရင် သက်ဆိုင်ရာ push နဲ့ အီးမေးလ်ပါ ရပ်သွားပါမယ်။")
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.textSecondary
                    lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                }

                SettingsCard {
                    width: parent.width
                    Repeater {
                        model: pageState.rows
                        delegate: PrefRow {
                            required property var modelData
                            required property int index
                            width: parent.width
                            pref: modelData
                            divider: index > 0
                            onToggled: (on) => pageState.setValue(modelData.column, on)
                            onBlockedTap: pageState.askPermission()
                        }
                    }
                }
            }
        }
    }
}
