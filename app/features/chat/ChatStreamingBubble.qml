import QtQuick
import Corvella.Chat

// The answer while it streams in: the identity row without a time and the text so far, not selectable and
// without images. Each redraw sets the text. Finished blocks (up to the last blank line outside a code block)
// are laid out once each, as they complete; only the block still being written is laid out again, so a long
// answer costs the same per redraw at its end as at its start.
ChatBubbleBox {
    id: root

    property string text
    // The finished part already drawn, and the widest natural width of its blocks.
    property int frozenLength: 0
    property real frozenWidth: 0

    objectName: "chatStreamingBubble"
    widthFactor: 0.85

    onTextChanged: {
        // A text that does not continue the drawn one (a new answer) starts over.
        if (frozenLength > 0 && text.substring(0, frozenLength) !== frozen.drawn) {
            frozen.clear()
            frozen.drawn = ""
            frozenLength = 0
            frozenWidth = 0
        }
        const stable = ChatViews.streamingStableLength(text)
        if (stable > frozenLength) {
            frozen.append({ block: text.substring(frozenLength, stable) })
            frozen.drawn = text.substring(0, stable)
            frozenLength = stable
        }
    }

    Column {
        spacing: 6

        ListModel {
            id: frozen
            property string drawn: ""
        }

        ChatAssistantIdentityRow {}
        ChatAnswerCard {
            id: card
            width: Math.min(root.maxWidth, 2 * padding + Math.max(root.frozenWidth, tail.naturalWidth) + 4)
            Column {
                spacing: 8
                Repeater {
                    model: frozen
                    ChatMarkdownBody {
                        required property string block
                        markdown: block
                        maxWidth: root.maxWidth - 2 * card.padding
                        width: card.width - 2 * card.padding
                        Component.onCompleted: root.frozenWidth = Math.max(root.frozenWidth, naturalWidth)
                        onNaturalWidthChanged: root.frozenWidth = Math.max(root.frozenWidth, naturalWidth)
                    }
                }
                ChatMarkdownBody {
                    id: tail
                    objectName: "chatStreamingBody"
                    visible: markdown.trim() !== ""
                    markdown: root.text.substring(root.frozenLength)
                    maxWidth: root.maxWidth - 2 * card.padding
                }
            }
        }
    }
}
