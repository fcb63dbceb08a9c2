import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.Settings

// "/settings/passkeys": the account's passkeys, newest first, adding one for this computer and removing one
// after asking. Pulling the list down loads it again.
Rectangle {
    id: root

    readonly property alias pageState: pageState
    readonly property bool wide: width >= 600
    // How far past the top a drag must go to reload.
    readonly property real pullDistance: 72

    objectName: "PasskeysScreen"
    color: AppTheme.colors.pageBackground

    function leave() {
        const router = AppRouter.router
        if (router && !router.pop())
            router.go("/settings/data")
    }
    function confirmRemoval(id) {
        ConfirmDialog.show(root, {
            title: L10n.text("Remove this passkey?", "ဒီ passkey ကို ဖယ်ရှားမလား။"),
            message: L10n.text("You won't be able to sign in with it any more, in the app or on the web. Your other ways to sign in still work.",
                               "ဒီ passkey နဲ့ အက်ပ်မှာရော web မှာပါ ဝင်လို့ မရတော့ပါ။ တခြား ဝင်နည်းတွေကတော့ ဆက်သုံးလို့ ရပါတယ်။"),
            confirmLabel: L10n.text("Remove", "ဖယ်ရှားမယ်"),
            iconSource: Qt.resolvedUrl("icons/key-off.svg"),
            tintIcon: true,
            iconColor: AppTheme.colors.errorText,
            isDestructive: true
        }).then(yes => {
            // The page may have gone while the prompt was up.
            if (yes && root && root.pageState)
                root.pageState.remove(id)
        })
    }

    PasskeysScreenState {
        id: pageState
        onNotice: (text, done) => done ? AppToast.success(root, text) : AppToast.error(root, text)
    }

    SettingsAppBar {
        id: header
        objectName: "passkeysAppBar"
        width: parent.width
        title: L10n.text("Passkeys", "လျှို့ဝှက်ကီး (Passkey)")
        onBack: root.leave()
    }

    Flickable {
        id: list
        objectName: "passkeysList"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentWidth: width
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: {
            if (originY - contentY > root.pullDistance)
                pageState.reload()
        }

        Column {
            id: content
            width: root.wide ? Math.min(720, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 8
            spacing: 16

            Text {
                x: 4
                width: parent.width - 8
                wrapMode: Text.Wrap
                text: L10n.text("Sign in with your fingerprint, face or screen lock — in the app and on the web.",
                                "လက်ဗွေ၊ မျက်နှာ သို့မဟုတ် ဖုန်း screen lock နဲ့ ဝင်နိုင်ပါတယ် — အက်ပ်မှာရော web မှာပါ။")
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textSecondary
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }

            SettingsCard {
                objectName: "passkeysCard"
                width: parent.width
                radius: 20

                Item {
                    objectName: "passkeysPlaceholder"
                    visible: pageState.phase === "loading"
                    width: parent.width
                    height: visible ? 64 : 0
                    Rectangle {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        radius: 20
                        color: AppTheme.colors.onSurface
                        opacity: 0.1
                    }
                    Column {
                        x: 70
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        PlaceholderBar { width: 110; height: 12 }
                        PlaceholderBar { width: 170; height: 10 }
                    }
                }
                Column {
                    objectName: "passkeysFailed"
                    visible: pageState.phase === "failed"
                    width: parent.width
                    padding: 16
                    spacing: 12
                    Text {
                        width: parent.width - 32
                        wrapMode: Text.Wrap
                        text: L10n.text("Couldn't load your passkeys.", "Passkey စာရင်းကို ဖွင့်လို့ မရပါ။")
                        font: AppTheme.bodyMedium.font
                        color: AppTheme.colors.textPrimary
                    }
                    PillButton {
                        objectName: "passkeysRetry"
                        kind: PillStyle.Secondary
                        text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "passkeys")
                        pressAction: () => pageState.reload()
                    }
                }
                Text {
                    objectName: "passkeysEmpty"
                    visible: pageState.phase === "empty"
                    width: parent.width
                    padding: 16
                    wrapMode: Text.Wrap
                    text: L10n.text("No passkeys yet. Add one to sign in without waiting for an email code.",
                                    "Passkey မရှိသေးပါ။ email ကုဒ် စောင့်စရာမလိုဘဲ ဝင်နိုင်ဖို့ တစ်ခု ထည့်ပါ။")
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.textSecondary
                    lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
                }
                Repeater {
                    model: pageState.phase === "list" ? pageState.rows : []
                    delegate: Column {
                        required property var modelData
                        required property int index
                        width: parent.width
                        MoreDivider { visible: index > 0 }
                        PasskeyRow {
                            width: parent.width
                            passkey: modelData
                            removingHere: pageState.removingId === modelData.id
                            removing: pageState.removingId !== ""
                            onRemoveRequested: root.confirmRemoval(modelData.id)
                        }
                    }
                }
            }

            PillButton {
                objectName: "passkeysAdd"
                width: parent.width
                iconSource: Qt.resolvedUrl("icons/add.svg")
                tintIcon: true
                busy: pageState.adding
                enabled: !pageState.adding
                text: L10n.text("Add a passkey", "Passkey ထည့်မယ်")
                pressAction: () => pageState.add()
            }
        }
    }
}
