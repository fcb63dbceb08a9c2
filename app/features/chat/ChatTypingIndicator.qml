import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// Before the first words: the identity row and three dots that rise in turn. `value` is the screen's repeating
// 0-to-1 value (its 1200 ms animation); the dots' lifts and strengths are computed in ChatViews.
Column {
    id: root

    property real value: 0

    objectName: "chatTypingIndicator"
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.text("Corvella AI is typing", "Corvella AI ရေးနေပါတယ်")

    ChatAssistantIdentityRow {}
    ChatAnswerCard {
        Row {
            spacing: 5
            topPadding: 4
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    objectName: "chatTypingDot" + index
                    width: 7
                    height: 7
                    radius: 3.5
                    color: AppTheme.colors.primary
                    opacity: ChatViews.typingDotOpacity(index)
                    transform: Translate { y: -ChatViews.typingDotOffset(root.value, index) }
                }
            }
        }
    }
}
