import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Auth

// A failure line under a form's buttons: a soft tinted box with an icon and the message, announced by
// assistive technologies when it appears.
Rectangle {
    id: root

    property string message: ""

    readonly property color errorColor: AppTheme.colors.errorText

    implicitHeight: row.implicitHeight + 20
    radius: 10
    color: AppTheme.colors.errorContainer
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Row {
        id: row
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 8

        WelcomeIcon {
            width: 18
            height: 18
            name: "error"
            color: root.errorColor
        }
        Text {
            width: parent.width - 26
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.errorColor
            font.family: AppTheme.fontFamilies[0]
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.BoxedMessage, root.message))
        }
    }
}
