import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Chat

// The user's question: a right-aligned bubble in the accent colour; faded with "Not sent" under it when the
// send failed. A press and hold copies the text exactly as typed.
ChatBubbleBox {
    id: root

    property string text
    property bool notSent: false

    objectName: "chatUserBubble"
    alignRight: true
    widthFactor: 0.78

    Column {
        width: Math.min(label.implicitWidth + 28, root.maxWidth)
        spacing: 4

        Rectangle {
            id: bubble
            objectName: "chatUserBubbleFill"
            width: parent.width
            height: label.implicitHeight + 20
            radius: 18
            color: AppTheme.colors.primary
            opacity: root.notSent ? 0.5 : 1
            Accessible.role: Accessible.StaticText
            Accessible.name: root.text

            Text {
                id: label
                x: 14
                y: 10
                width: parent.width - 28
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.colors.onPrimary
                font.pixelSize: L10n.readingBodyFontPixelSize * AppTheme.textScale
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.readingBodyLineHeight(root.text)
            }

            TapHandler {
                onLongPressed: {
                    ChatViews.copyText(root.text)
                    AppToast.success(root, L10n.text("Copied to clipboard", "ကူးယူပြီးပါပြီ"))
                }
            }
        }

        Row {
            objectName: "chatNotSent"
            visible: root.notSent
            anchors.right: parent.right
            spacing: 4
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                sourceSize: Qt.size(14, 14)
                source: Qt.resolvedUrl("icons/error-outline.svg")
                color: AppTheme.colors.error
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.text("Not sent", "မပို့ရသေးပါ")
                color: AppTheme.colors.error
                font.pixelSize: Math.round(12 * AppTheme.textScale)
            }
        }
    }
}
