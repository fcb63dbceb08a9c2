import QtQuick
import Corvella.Chat

// A stored answer as a thread shows it. A long one is drawn in blocks, made a few a frame, in the bubble the
// streamed answer is drawn in, so that making it never holds the window up and it lines up with the streamed
// copy it takes the place of; any other is laid out whole. `ready` turns true once it is all made.
Item {
    id: root

    // A message as ChatViews reads it: content, createdAt, images.
    property var message: ({})
    readonly property bool inBlocks: ChatViews.storedAnswerInBlocks(message)
    readonly property bool ready: loader.item !== null && (!root.inBlocks || loader.item.ready === true)

    implicitHeight: loader.item ? loader.item.height : 0
    height: implicitHeight

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.inBlocks ? blocksBubble : wholeBubble
    }
    Component {
        id: wholeBubble
        ChatAiMessageBubble {
            width: root.width
            message: root.message
        }
    }
    Component {
        id: blocksBubble
        ChatStreamingBubble {
            objectName: "chatStoredAnswerBlocks"
            width: root.width
            paced: true
            selectable: true
            time: root.message.createdAt
            text: root.message.content
        }
    }
}
