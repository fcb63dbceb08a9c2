import QtQuick
import Corvella.Theme
import Corvella.Chat

// A stored answer: the identity row with its time, then the answer card holding the selectable Markdown
// and, when the answer found images, their grid; a tile opens the lightbox over all of them.
ChatBubbleBox {
    id: root

    // A message as ChatViews reads it: content, createdAt, images.
    property var message: ({})
    readonly property var images: message && message.images ? message.images : []

    objectName: "chatAiMessageBubble"
    widthFactor: 0.85

    Column {
        spacing: 6

        ChatAssistantIdentityRow {
            time: root.message ? root.message.createdAt : undefined
        }
        ChatAnswerCard {
            id: card
            width: Math.min(root.maxWidth, 2 * padding + Math.max(body.naturalWidth + 4,
                                                                   root.images.length > 0 ? grid.naturalWidth : 0))

            Column {
                spacing: 0
                ChatMarkdownBody {
                    id: body
                    objectName: "chatAnswerBody"
                    markdown: root.message && root.message.content ? root.message.content : ""
                    selectable: true
                    maxWidth: card.width - 2 * card.padding
                }
                InlineImageGrid {
                    id: grid
                    width: card.width - 2 * card.padding
                    visible: root.images.length > 0
                    images: root.images
                    onTileTapped: index => ImageLightbox.show(root, root.images, index)
                }
            }
        }
    }
}
