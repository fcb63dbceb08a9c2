import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Chat

// Stands for an answer the server failed to write: the identity row, then a card tinted with the error
// colour saying so, with "Ask again" when the thread offers it (the last answer, while nothing is sent).
ChatBubbleBox {
    id: root

    // Null: no "Ask again".
    property var askAgain: null

    objectName: "chatFailedAnswer"
    widthFactor: 0.85

    Column {
        spacing: 6

        ChatAssistantIdentityRow {}
        Rectangle {
            width: Math.min(root.maxWidth, 320)
            height: content.implicitHeight + 24
            radius: 14
            color: Qt.rgba(AppTheme.colors.error.r, AppTheme.colors.error.g, AppTheme.colors.error.b, AppTheme.dark ? 0.16 : 0.08)
            border.width: 1
            border.color: Qt.rgba(AppTheme.colors.error.r, AppTheme.colors.error.g, AppTheme.colors.error.b, 0.35)
            Column {
                id: content
                x: 14
                y: 12
                width: parent.width - 28
                spacing: 6
                Row {
                    spacing: 8
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        sourceSize: Qt.size(18, 18)
                        source: Qt.resolvedUrl("icons/error-outline.svg")
                        color: AppTheme.colors.error
                    }
                    Text {
                        objectName: "chatFailedAnswerTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.text("Couldn't answer this", "ဒါကို မဖြေနိုင်ခဲ့ပါ")
                        color: AppTheme.colors.onSurface
                        font.pixelSize: Math.round(15 * AppTheme.textScale)
                        font.weight: Font.DemiBold
                    }
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: L10n.text("No answer was written. You can ask again.", "အဖြေ မရေးနိုင်ခဲ့ပါ။ ထပ်မေးနိုင်ပါတယ်။")
                    color: AppTheme.colors.textSupporting
                    font.pixelSize: Math.round(13 * AppTheme.textScale)
                }
                Button {
                    objectName: "chatAskAgain"
                    visible: typeof root.askAgain === "function"
                    flat: true
                    icon.source: Qt.resolvedUrl("icons/refresh.svg")
                    text: L10n.text("Ask again", "ထပ်မေးမယ်")
                    onClicked: root.askAgain()
                }
            }
        }
    }
}
