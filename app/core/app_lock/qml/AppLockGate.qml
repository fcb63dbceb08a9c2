import QtQuick
import Corvella.AppLock
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The gate-chain layer of the app lock: over its child, the lock view while the app is locked, else the
// privacy cover while the window is not in front; the passcode prompt over both. Nothing of the child can be
// reached while it is locked.
Item {
    id: gate
    default property alias content: holder.data
    anchors.fill: parent

    AppLockGateModel {
        id: model
        objectName: "appLockGateModel"
        window: gate.Window.window
    }

    Item {
        id: holder
        objectName: gate.objectName + "Content"
        anchors.fill: parent
        enabled: !model.locked
    }

    Rectangle {
        id: lockView
        objectName: "appLockView"
        anchors.fill: parent
        visible: model.locked
        color: AppLockLook.background(AppTheme.dark)

        // Nothing passes through to the app behind.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 0

            AppLockLogo {
                anchors.horizontalCenter: parent.horizontalCenter
                badged: true
            }
            Item { width: 1; height: 28 }
            Text {
                objectName: "appLockTitle"
                width: parent.width
                text: L10n.text("Corvella is locked", "Corvella ကို သော့ခတ်ထားပါတယ်")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: AppTheme.titleMedium.font.family
                font.pixelSize: Math.round(20 * AppTheme.textScale)
                font.weight: Font.Bold
                lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item { width: 1; height: 28 }
            PillButton {
                objectName: "appLockUnlockButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, Math.max(implicitWidth, 200))
                text: L10n.text("Unlock", "သော့ဖွင့်မယ်")
                iconSource: Qt.resolvedUrl("images/fingerprint.svg")
                tintIcon: true
                pressAction: model.authenticating ? null : () => model.unlock()
            }
        }
    }

    Rectangle {
        objectName: "appPrivacyCover"
        anchors.fill: parent
        visible: !model.locked && model.obscured
        color: AppLockLook.background(AppTheme.dark)

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        AppLockLogo {
            anchors.centerIn: parent
        }
    }

    PasscodePromptCard {
        anchors.fill: parent
        prompt: model.prompt
    }
}
