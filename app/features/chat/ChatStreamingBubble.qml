import QtQuick

// The answer while it streams in: the identity row without a time and the text so far, not selectable and
// without images. Each redraw sets the text; the shared style sheet of its script is reused.
ChatBubbleBox {
    id: root

    property string text

    objectName: "chatStreamingBubble"
    widthFactor: 0.85

    Column {
        spacing: 6

        ChatAssistantIdentityRow {}
        ChatAnswerCard {
            id: card
            width: Math.min(root.maxWidth, 2 * padding + body.naturalWidth + 4)
            ChatMarkdownBody {
                id: body
                objectName: "chatStreamingBody"
                markdown: root.text
                maxWidth: root.maxWidth - 2 * card.padding
            }
        }
    }
}
