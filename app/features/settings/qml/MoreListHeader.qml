import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.NotificationBell
import Corvella.Settings

// The top of the settings list: the title with the offline sign and the bell, then the account card.
Column {
    id: header

    required property var listState
    property real windowWidth: Window.window ? Window.window.width : width
    // The bell shows only where the sidebar carries none: no sidebar under 600, no account row on a rail.
    readonly property bool sidebarShowsBell: windowWidth >= 600 && !SideNavLayout.isRail(true, windowWidth, SideNavLayout.collapsed)
    signal openAccount()

    spacing: 16

    Item {
        width: parent.width
        height: Math.max(44, titleText.implicitHeight)
        Text {
            id: titleText
            objectName: "moreTitle"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.right: icons.left
            anchors.verticalCenter: parent.verticalCenter
            text: header.listState.title
            elide: Text.ElideRight
            font: AppTheme.headlineSmall.font
            color: AppTheme.colors.textPrimary
            Accessible.role: Accessible.Heading
        }
        Row {
            id: icons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            OfflineAppBarIcon { anchors.verticalCenter: parent.verticalCenter }
            NotificationBellButton {
                objectName: "moreBell"
                visible: !header.sidebarShowsBell
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    SettingsCard {
        id: account
        objectName: "moreAccountCard"
        width: parent.width
        radius: 20
        tapAction: () => header.openAccount()
        accessibleName: L10n.text("Account", "အကောင့်") + ", " + header.listState.accountTitle
        Accessible.selected: header.listState.selectedRow === "account"

        Item {
            width: parent.width
            height: Math.max(76, accountLines.implicitHeight + 28)
            Rectangle {
                objectName: "selectedTint"
                anchors.fill: parent
                radius: 20
                color: AppTheme.components.settingsRowSelection
                opacity: header.listState.selectedRow === "account" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
            }
            AppAvatar {
                id: avatar
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                diameter: 44
                name: header.listState.avatarName !== "" ? header.listState.avatarName : header.listState.accountTitle
                source: header.listState.avatarUrl
            }
            Column {
                id: accountLines
                anchors.left: avatar.right
                anchors.leftMargin: 14
                anchors.right: chevron.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "moreAccountTitle"
                    width: parent.width
                    text: header.listState.accountTitle
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: AppTheme.titleMedium.font
                    color: AppTheme.colors.textPrimary
                }
                Text {
                    width: parent.width
                    text: L10n.text("Profile, data & privacy, sign out", "ပရိုဖိုင်၊ ဒေတာနဲ့ ကိုယ်ရေးလုံခြုံမှု၊ အကောင့်ထွက်ခြင်း")
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall.font
                    color: AppTheme.colors.textSecondary
                }
            }
            TintedIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                source: Qt.resolvedUrl("icons/chevron-right.svg")
                color: AppTheme.colors.textSecondary
            }
        }
    }
}
