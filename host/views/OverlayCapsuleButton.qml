import QtQuick
import QtQuick.Templates as T
import Corvella.Host
import Corvella.Theme

// The overlay's small buttons (Copy, Open Settings): white text on a faint white capsule. They never take the
// keyboard focus, which stays with the program the user types into.
T.AbstractButton {
    id: button

    focusPolicy: Qt.NoFocus
    leftPadding: 10
    rightPadding: 10
    topPadding: 4
    bottomPadding: 4
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamilies[0]
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: DictationOverlayLook.text
    }
    background: Rectangle {
        radius: height / 2
        color: DictationOverlayLook.buttonFill
        opacity: button.pressed ? 0.7 : 1
    }
}
