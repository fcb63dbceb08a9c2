import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.AppUpdate
import Corvella.SidePages
import Corvella.Settings

// "/settings/whats-new": the release notes, newest first, for this computer's app or for all apps.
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

    WhatsNewState { id: pageState }

    SettingsAppBar {
        id: header
        objectName: "whatsNewAppBar"
        width: parent.width
        title: L10n.text("Updates & what’s new", "အပ်ဒိတ်နဲ့ အသစ်များ")
        showBack: !root.PaneRoot.present
        onBack: root.leave()
    }

    Flickable {
        id: list
        objectName: "whatsNewList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        // Pulled down past the top: a fresh check and the list from the top.
        onDragEnded: if (contentY < -64) pageState.refresh()

        Column {
            id: content
            width: root.wide ? Math.min(720, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 8
            spacing: 12

            // Up to date, or the version that waits with "Update now".
            AppUpdateStatusBlock {
                objectName: "whatsNewStatus"
                width: parent.width
            }

            SettingsSegmentedControl {
                objectName: "whatsNewSegments"
                width: parent.width
                segments: [
                    { value: false, label: L10n.text("This ", "ဒီ ") + L10n.deviceWord },
                    { value: true, label: L10n.text("All apps", "အက်ပ်အားလုံး") }
                ]
                selectedValue: pageState.allApps
                changeAction: (value) => { pageState.allApps = value }
            }

            Column {
                width: parent.width
                Repeater {
                    model: pageState.entries
                    delegate: ReleaseEntryView {
                        width: content.width
                        onGuideTapped: (slug) => {
                            const router = AppRouter.router
                            if (router)
                                router.push("/community/guide/" + encodeURIComponent(slug))
                        }
                    }
                }
            }

            Item {
                objectName: "whatsNewFooter"
                width: parent.width
                height: pageState.footer === "" ? 0 : Math.max(56, footerColumn.implicitHeight + 16)

                Spinner {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    visible: pageState.footer === "loading"
                    running: visible
                    color: AppTheme.colors.primary
                }
                Column {
                    id: footerColumn
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 8
                    visible: pageState.footer !== "loading"
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        visible: pageState.footer === "failed" || pageState.footer === "empty"
                        text: pageState.footer === "failed" ? L10n.text("Couldn’t load the list.", "စာရင်း ဖွင့်လို့ မရပါ။")
                                                            : L10n.text("No updates listed yet.", "အပ်ဒိတ် စာရင်း မရှိသေးပါ။")
                        wrapMode: Text.Wrap
                        font: AppTheme.bodyMedium.font
                        color: AppTheme.colors.textSecondary
                    }
                    PillButton {
                        objectName: pageState.footer === "failed" ? "whatsNewTryAgain" : "whatsNewShowOlder"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: pageState.footer === "failed" || pageState.footer === "more"
                        height: 40
                        kind: PillStyle.Outline
                        text: pageState.footer === "failed" ? L10n.text("Try again", "ထပ်ကြိုးစားမယ်", "updates list")
                                                            : L10n.text("Show older", "အရင်ကဟာတွေ ပြမယ်")
                        pressAction: () => pageState.footer === "failed" ? pageState.tryAgain() : pageState.showOlder()
                    }
                }
            }
        }
    }
}
