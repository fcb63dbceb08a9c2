import QtQuick
import Corvella.AppLock
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The full-window lock view: the badged logo, "Corvella is locked" and Unlock, which is inert while a prompt
// is up. Nothing passes through it to the app behind.
Rectangle {
    id: view
    property bool prompting: false
    signal unlockRequested()

    color: AppLockLook.background(AppTheme.dark)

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
            pressAction: view.prompting ? null : () => view.unlockRequested()
        }
    }
}
