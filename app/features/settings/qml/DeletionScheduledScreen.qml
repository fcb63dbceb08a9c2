import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Session
import Corvella.Settings

// "Deletion scheduled", over the whole window: no way back but "Sign Out". It goes once nobody is signed in.
Popup {
    id: screen

    required property var flowState

    objectName: "DeletionScheduledScreen"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 0
    onClosed: destroy()

    background: Rectangle { color: AppTheme.colors.pageBackground }

    Connections {
        target: Session.currentUser
        function onUserChanged() {
            if (Session.currentUser && !Session.currentUser.signedIn)
                screen.close()
        }
    }

    contentItem: Item {
        Keys.onEscapePressed: (event) => event.accepted = true
        Keys.onBackPressed: (event) => event.accepted = true

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            spacing: 16

            Rectangle {
                width: 56
                height: 56
                radius: 16
                color: AppTheme.components.settingsRowSelection
                TintedIcon {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    source: Qt.resolvedUrl("icons/hourglass.svg")
                    color: AppTheme.colors.accentText
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: L10n.text("Deletion scheduled", "ဖျက်ဖို့ စီစဉ်ပြီးပါပြီ")
                font: AppTheme.headlineSmall.font
                color: AppTheme.colors.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "deletionScheduledLine"
                width: parent.width
                wrapMode: Text.Wrap
                text: screen.flowState.scheduledLine
                font: AppTheme.bodyLarge.font
                color: AppTheme.colors.textPrimary
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: L10n.text("You've been signed out on your other devices.", "တခြား စက်တွေကနေ ထွက်ပြီးပါပြီ။")
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textSecondary
            }
            Text {
                objectName: "deletionEmailLine"
                visible: text !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: screen.flowState.emailLine
                font: AppTheme.bodyMedium.font
                color: AppTheme.colors.textSecondary
            }
            PillButton {
                objectName: "deletionSignOut"
                width: parent.width
                height: 50
                busy: screen.flowState.signingOut
                text: screen.flowState.signingOut ? "" : L10n.text("Sign Out", "အကောင့်ထွက်မယ်")
                Accessible.name: L10n.text("Sign Out", "အကောင့်ထွက်မယ်")
                pressAction: screen.flowState.signingOut ? null : () => screen.flowState.signOut()
            }
        }
    }
}
