import QtQuick
import Corvella.Chat

// The answer while it streams in: the identity row without a time and the text so far, not selectable and
// without images. Each redraw sets the text. Finished blocks (up to each blank line outside a code block) are
// laid out once each, as they complete; only the block still being written is laid out again, so a long
// answer costs the same per redraw at its end as at its start.
ChatBubbleBox {
    id: root

    property string text
    // The widest natural width of the finished blocks.
    property real frozenWidth: 0

    objectName: "chatStreamingBubble"
    widthFactor: 0.85

    Column {
        spacing: 6

        ChatStreamingBlocks {
            id: blocks
            text: root.text
            onStartedOver: root.frozenWidth = 0
        }

        ChatAssistantIdentityRow {}
        ChatAnswerCard {
            id: card
            width: Math.min(root.maxWidth, 2 * padding + Math.max(root.frozenWidth, tail.naturalWidth) + 4)
            Column {
                spacing: 8
                Repeater {
                    model: blocks
                    ChatMarkdownBody {
                        required property string block
                        required property int index
                        objectName: "chatStreamingBlock" + index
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
                    visible: blocks.tailShown
                    markdown: blocks.tail
                    maxWidth: root.maxWidth - 2 * card.padding
                }
            }
        }
    }
}
