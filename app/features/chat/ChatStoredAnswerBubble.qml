import QtQuick
import Corvella.Chat

// A stored answer as a thread shows it. A long one is drawn in blocks, in the bubble the streamed answer is
// drawn in: the streamed answer's own bubble when it holds this answer's text (its blocks are laid out and drawn
// already), else one made a few blocks a frame, so that making it never holds the window up and it lines up
// with the streamed copy it takes the place of; any other is laid out whole. `ready` turns true once it is all
// made.
Item {
    id: root

    // A message as ChatViews reads it: content, createdAt, images.
    property var message: ({})
    // The thread's streamed answer, which may hand its bubble over to this answer.
    property ChatStreamedAnswer streamed: null
    readonly property bool inBlocks: ChatViews.storedAnswerInBlocks(message)
    // The streamed answer's bubble, once handed over.
    property ChatStreamingBubble takenOver: null
    readonly property Item shown: takenOver !== null ? takenOver : loader.item
    readonly property bool ready: shown !== null && (!root.inBlocks || shown.ready === true)

    implicitHeight: shown ? shown.height : 0
    height: implicitHeight

    Component.onCompleted: {
        const given = root.inBlocks && root.streamed !== null ? root.streamed.handOver(root.message, root) : null
        if (given !== null) {
            given.time = Qt.binding(() => root.message.createdAt)
            given.selectable = true
            given.objectName = "chatStoredAnswerBlocks"
            // Its text stays the streamed one: the same answer but for white space at its ends, which a new
            // text would have it lay out again from its first block.
            given.updateShown()
            takenOver = given
        }
        loader.active = takenOver === null
    }
    Component.onDestruction: if (takenOver !== null) takenOver.destroy()
    // A stored answer written again (a draft rewritten) shows its new text in the bubble it took over.
    onMessageChanged: if (takenOver !== null && !ChatViews.holdsAnswer(takenOver, message)) takenOver.text = message.content

    Loader {
        id: loader
        active: false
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
