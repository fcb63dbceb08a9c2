import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.SidePages
import Corvella.Referral

// "/settings/rewards": the reward balance, a higher rate, the ways to use the balance, the invite, the friends
// who joined and the ledger. Pulling the list down loads the record again; the last one stays meanwhile.
Rectangle {
    id: root

    readonly property alias pageModel: pageModel
    readonly property alias inviteActions: inviteActions
    readonly property bool wide: width >= 600
    // How far past the top a drag must go to reload.
    readonly property real pullDistance: 72

    objectName: "RewardsScreen"
    color: AppTheme.colors.pageBackground

    function leave() {
        const router = AppRouter.router
        if (router && !router.pop())
            router.go("/settings")
    }

    RewardsPageModel { id: pageModel }
    InviteActions { id: inviteActions }

    // After the first frame, while the page is still here.
    Component.onCompleted: Qt.callLater(() => { if (root && root.pageModel) root.pageModel.opened() })

    Item {
        id: header
        width: parent.width
        height: 56
        AppBarIcon {
            id: back
            objectName: "rewardsBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.PaneRoot.present
            iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => root.leave()
        }
        Text {
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 8 : 20
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("Rewards", "ဆုလာဘ်များ")
            elide: Text.ElideRight
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
            Accessible.role: Accessible.Heading
        }
    }

    Spinner {
        objectName: "rewardsRefreshing"
        z: 2
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: header.bottom
        width: 22
        height: 22
        visible: pageModel.refreshing
        running: visible
        color: RewardsLook.readableTeal(AppTheme.dark)
    }

    Flickable {
        id: list
        objectName: "rewardsList"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: {
            if (originY - contentY > root.pullDistance)
                pageModel.refresh()
        }

        Column {
            id: content
            width: root.wide ? Math.min(720, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 8
            spacing: 16

            BalanceHero {
                objectName: "balanceHero"
                balance: pageModel.balance
                phase: pageModel.phase
                retryAction: () => pageModel.refresh()
            }

            // Three grey blocks while the first record loads.
            Column {
                objectName: "rewardsSkeleton"
                visible: pageModel.phase === "loading"
                width: parent.width
                spacing: 16
                Repeater {
                    model: [86, 190, 150]
                    delegate: Rectangle {
                        required property var modelData
                        width: parent.width
                        height: modelData
                        radius: 18
                        color: AppTheme.colors.onSurface
                        opacity: 0.08
                    }
                }
            }

            Rectangle {
                objectName: "rateNotice"
                visible: pageModel.phase === "value" && pageModel.rateNotice !== ""
                width: parent.width
                height: visible ? Math.max(noticeText.implicitHeight, 20) + 24 : 0
                radius: 14
                color: AppTheme.accentBg(RewardsLook.accent("green"))
                TintedIcon {
                    id: trend
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    source: Qt.resolvedUrl("icons/north-east.svg")
                    color: AppTheme.accentFg(RewardsLook.accent("green"))
                }
                Text {
                    id: noticeText
                    anchors.left: trend.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: pageModel.rateNotice
                    font: AppTheme.font(13, Font.DemiBold)
                    color: AppTheme.accentFg(RewardsLook.accent("green"))
                    lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                }
            }

            ExitsCard {
                visible: pageModel.phase === "value"
                exits: pageModel.exits
            }
            ShareCard {
                visible: pageModel.phase === "value"
                invite: pageModel.invite
                actions: inviteActions
            }
            FriendsCard {
                visible: pageModel.phase === "value"
                friends: pageModel.friends
                link: pageModel.invite.link || ""
                actions: inviteActions
                model: pageModel
            }
            LedgerCard {
                visible: pageModel.phase === "value" && pageModel.ledger.length > 0
                entries: pageModel.ledger
            }

            Column {
                objectName: "standingLine"
                visible: pageModel.phase === "value"
                width: parent.width
                spacing: 12
                Rectangle { width: parent.width; height: 1; color: AppTheme.components.divider }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: L10n.text("Rewards and rates can change, and this programme may end. We will tell you before that happens, and anything you have already earned stays yours.",
                                    "ဆုလာဘ်နှင့် နှုန်းထားများ ပြောင်းလဲနိုင်ပြီး ဤအစီအစဉ်ကို ရပ်နားနိုင်ပါသည်။ မပြောင်းမီ ကြိုတင် အသိပေးပါမည်။ ရရှိပြီးသား အရာများမှာ သင့်ပိုင်ဆိုင်မှုအဖြစ် ဆက်ရှိနေပါမည်။")
                    font: AppTheme.font(12)
                    color: RewardsLook.muted(AppTheme.dark)
                    lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                }
            }
        }
    }
}
