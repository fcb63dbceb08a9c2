import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.SidePages
import Corvella.Settings

// "/settings/account": who is signed in, the links to the profile and to data and privacy, and the sign-out.
Rectangle {
    id: root

    readonly property alias pageState: pageState
    readonly property bool wide: width >= 600

    color: AppTheme.colors.pageBackground

    function push(location) {
        const router = AppRouter.router
        if (router)
            router.push(location)
    }

    function leave() {
        const router = AppRouter.router
        if (router && !router.pop())
            router.go("/settings")
    }

    function showQuestion(kind, title, message, confirmLabel, cancelLabel) {
        const icons = { confirm: "icons/sign-out.svg", recordings: "icons/mic-off.svg", notes: "icons/cloud-upload.svg" }
        ConfirmDialog.show(root, {
            iconSource: Qt.resolvedUrl(icons[kind]),
            tintIcon: true,
            tone: kind === "confirm" ? DialogStyle.Red : DialogStyle.Amber,
            title: title,
            message: message,
            confirmLabel: confirmLabel,
            cancelLabel: cancelLabel,
            isDestructive: true
        }).then(confirmed => pageState.answer(confirmed))
    }

    AccountScreenState {
        id: pageState
        onQuestion: (kind, title, message, confirmLabel, cancelLabel) =>
            root.showQuestion(kind, title, message, confirmLabel, cancelLabel)
        onFailed: (message) => AppToast.error(root, message)
    }

    SettingsAppBar {
        id: header
        objectName: "accountAppBar"
        width: parent.width
        title: L10n.text("Account", "အကောင့်")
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

            SettingsCard {
                id: headerCard
                objectName: "accountHeaderCard"
                width: parent.width
                tapAction: () => root.push("/settings/profile")
                accessibleName: pageState.firstLine

                Item {
                    width: parent.width
                    height: Math.max(88, lines.implicitHeight + 32)

                    AppAvatar {
                        id: avatar
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        diameter: 56
                        name: pageState.avatarName
                        source: pageState.avatarUrl
                    }

                    Column {
                        id: lines
                        anchors.left: avatar.right
                        anchors.leftMargin: 16
                        anchors.right: editButton.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4

                        PlaceholderBar {
                            visible: !pageState.loaded
                            width: 120
                            height: 18
                        }
                        Text {
                            objectName: "accountFirstLine"
                            visible: pageState.loaded
                            width: parent.width
                            text: pageState.firstLine
                            elide: Text.ElideRight
                            font: AppTheme.titleMedium.font
                            color: AppTheme.colors.textPrimary
                        }
                        Text {
                            objectName: "accountEmailLine"
                            visible: pageState.emailLine !== ""
                            width: parent.width
                            text: pageState.emailLine
                            elide: Text.ElideRight
                            font: AppTheme.bodySmall.font
                            color: AppTheme.colors.textSecondary
                        }
                        PlaceholderBar {
                            visible: !pageState.loaded
                            width: 56
                            height: 20
                            Accessible.name: L10n.text("Loading…", "ဖွင့်နေပါတယ်…")
                        }
                        Text {
                            objectName: "accountJoinedLine"
                            visible: pageState.joinedLine !== ""
                            width: parent.width
                            text: pageState.joinedLine
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font: AppTheme.bodySmall.font
                            color: AppTheme.colors.textSecondary
                        }
                    }

                    AppBarIcon {
                        id: editButton
                        objectName: "accountEditProfile"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        iconSource: Qt.resolvedUrl("icons/pencil.svg")
                        tooltip: L10n.text("Profile", "ပရိုဖိုင်")
                        tapAction: () => root.push("/settings/profile")
                    }
                }
            }

            Item { width: 1; height: 24 }

            SettingsCard {
                width: parent.width
                SettingsTile {
                    objectName: "accountDataTile"
                    width: parent.width
                    iconSource: Qt.resolvedUrl("icons/shield.svg")
                    title: L10n.text("Data & Privacy", "ဒေတာနဲ့ ကိုယ်ရေးကိုယ်တာ လုံခြုံမှု")
                    subtitle: L10n.text("Recordings kept, app lock, delete account",
                                        "အသံဖိုင် သိမ်းထားချိန်၊ အက်ပ် သော့ခတ်ခြင်း၊ အကောင့် ဖျက်ခြင်း")
                    tapAction: () => root.push("/settings/data")
                }
            }

            Item { width: 1; height: 16 }

            SettingsCard {
                objectName: "accountSignOut"
                width: parent.width
                enabled: !pageState.signingOut
                tapAction: () => pageState.signOut()
                accessibleName: L10n.text("Sign out", "အကောင့်ထွက်မယ်")

                Item {
                    width: parent.width
                    height: 56

                    TintedIcon {
                        id: signOutIcon
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !pageState.signingOut
                        width: 22
                        height: 22
                        source: Qt.resolvedUrl("icons/sign-out.svg")
                        color: AppTheme.colors.error
                    }
                    Spinner {
                        objectName: "accountSigningOut"
                        x: 17
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        strokeWidth: 2
                        visible: pageState.signingOut
                        running: visible
                        color: AppTheme.colors.error
                    }
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 54
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.text("Sign out", "အကောင့်ထွက်မယ်")
                        elide: Text.ElideRight
                        font: AppTheme.bodyLarge.font
                        color: AppTheme.colors.error
                    }
                }
            }
        }
    }
}
