import QtQuick
import Corvella.AppUpdate
import Corvella.Theme

// The update views' wide button: full width, filled in the app's teal, stadium-shaped.
Rectangle {
    id: button
    property string text
    property var pressAction: null

    implicitHeight: Math.max(50, label.implicitHeight + 24)
    radius: height / 2
    color: tap.pressed ? Qt.darker(AppUpdateLook.teal, 1.12) : AppUpdateLook.teal
    activeFocusOnTab: true
    border.width: activeFocus ? 2 : 0
    border.color: AppTheme.colors.onSurface

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: button.press()
    Keys.onSpacePressed: button.press()
    Keys.onReturnPressed: button.press()

    function press() {
        if (button.pressAction)
            button.pressAction()
    }

    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width - 32
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppUpdateLook.onTeal
        font.family: AppTheme.labelLarge.font.family
        font.pixelSize: Math.round(16 * AppTheme.textScale)
        font.weight: Font.Bold
    }

    TapHandler {
        id: tap
        onTapped: button.press()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
