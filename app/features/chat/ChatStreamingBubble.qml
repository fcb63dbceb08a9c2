import QtQuick
import QtQuick.Window
import Corvella.Chat

// The answer while it streams in: the identity row without a time and the text so far, not selectable and
// without images. Each redraw gives the blocks model the text, in C++. Finished blocks (up to each blank line
// outside a code block) are laid out once each, as they complete; only the block still being written is laid
// out again, so a long answer costs the same per redraw at its end as at its start. Blocks more than a window's height away from
// what the window shows keep their place but are not drawn: the renderer's work for a frame would otherwise
// grow with every block of the answer.
// A long stored answer is drawn in this bubble too, with its time and selectable blocks, paced: its blocks are
// made a few a frame, and `ready` tells when all are made.
ChatBubbleBox {
    id: root

    // The blocks model's own: a binding between the two would make a script string of the whole answer each
    // redraw.
    property alias text: blocks.text
    // The live text the blocks model follows in C++ while the answer streams; none for a stored answer.
    property alias liveText: blocks.liveText
    // The widest natural width of the finished blocks.
    property real frozenWidth: 0
    // The stretch of the finished blocks' column that is drawn, in its coordinates; all of it until placed.
    property real shownTop: -Infinity
    property real shownBottom: Infinity
    // The list or other flickable the bubble scrolls in, if any.
    property Item flickable: null
    // For a stored answer: the time in the identity row, selectable text, and blocks made a few a frame.
    property var time: undefined
    property bool selectable: false
    property alias paced: blocks.paced
    readonly property alias ready: blocks.ready
    readonly property alias hasText: blocks.hasText

    function updateShown() {
        const window = root.Window.window
        if (!window)
            return
        const top = blockColumn.mapToItem(null, 0, 0).y
        shownTop = -top - window.height
        shownBottom = -top + 2 * window.height
    }

    objectName: "chatStreamingBubble"
    widthFactor: 0.85

    onTextChanged: updateShown()
    Component.onCompleted: {
        for (let item = parent; item; item = item.parent) {
            if (item.contentY !== undefined && item.contentHeight !== undefined) {
                flickable = item
                break
            }
        }
        updateShown()
    }

    Column {
        spacing: 6

        Connections {
            target: root.flickable
            function onContentYChanged() { root.updateShown() }
            function onContentHeightChanged() { root.updateShown() }
        }
        Connections {
            target: root.Window.window
            function onHeightChanged() { root.updateShown() }
        }
        ChatStreamingBlocks {
            id: blocks
            onStartedOver: root.frozenWidth = 0
        }

        ChatAssistantIdentityRow {
            time: root.time
        }
        ChatAnswerCard {
            id: card
            width: Math.min(root.maxWidth, 2 * padding + Math.max(root.frozenWidth, tail.naturalWidth) + 4)
            Column {
                id: blockColumn
                spacing: 8
                Repeater {
                    model: blocks
                    // Holds the block's place in the column while the block itself is not drawn.
                    Item {
                        id: slot
                        required property string block
                        required property int index
                        required property int generation
                        // A block of the answer before, once the rows started over, is on its way out: its width
                        // must not widen the new answer's card.
                        readonly property bool current: generation === blocks.generation
                        width: body.width
                        height: body.height
                        ChatMarkdownBody {
                            id: body
                            objectName: "chatStreamingBlock" + slot.index
                            visible: slot.y + slot.height >= root.shownTop && slot.y <= root.shownBottom
                            markdown: slot.block
                            selectable: root.selectable
                            maxWidth: root.maxWidth - 2 * card.padding
                            width: card.width - 2 * card.padding
                            // Once the card is as wide as it goes, a block's own width changes nothing.
                            measuresWidth: slot.current && 2 * card.padding + root.frozenWidth + 4 < root.maxWidth
                            Component.onCompleted: root.frozenWidth = Math.max(root.frozenWidth, naturalWidth)
                            onNaturalWidthChanged: if (slot.current) root.frozenWidth = Math.max(root.frozenWidth, naturalWidth)
                        }
                    }
                }
                ChatMarkdownBody {
                    id: tail
                    objectName: "chatStreamingBody"
                    visible: blocks.tailShown
                    markdown: blocks.tail
                    selectable: root.selectable
                    maxWidth: root.maxWidth - 2 * card.padding
                }
            }
        }
    }
}
