import QtQuick
import Corvella.Chat

// The streamed answer under a thread. Once the answer is stored, the thread lists the stored copy in its place
// in the same step. A long stored answer whose text is the streamed one takes this bubble itself (`handOver`):
// its blocks are laid out and drawn already, so the thread makes and draws nothing anew, and this makes a new
// bubble for the next answer. Any other long one is made a few blocks a frame (the thread's row takes no room
// meanwhile), so this copy stays on screen, where the stored one will stand, until the thread says it is made:
// the reader sees neither a gap nor a jump.
Item {
    id: root

    // The answer's text while it streams, empty once it is stored or gone. Its bubble's blocks model reads it in
    // C++; this reads only whether it holds anything.
    property ChatLiveText liveText: null
    // The thread's messages, the stored answer last once it is stored.
    property var messages: []
    // The bubble the answer is drawn in; none between a hand-over and the next answer.
    property ChatStreamingBubble bubble: null
    // Kept on screen after the answer was stored, until the stored copy is made or takes the bubble.
    // Read as flags: each script read of a text makes a string of the whole answer, and those strings set off the
    // garbage collector, which marks the whole scene, at almost every redraw.
    readonly property bool holding: !live && bubble !== null && bubble.hasText
    // Whether the live text holds anything (for the same reason).
    readonly property bool live: liveText !== null && liveText.hasText

    function lastMessage() {
        return messages.length > 0 ? messages[messages.length - 1] : null
    }

    // The thread's row sends this when the stored copy of an answer is made; the copy goes once the last is.
    function storedAnswerMade(messageId) {
        const last = lastMessage()
        if (bubble !== null && !live && (messageId === undefined || (last !== null && last.id === messageId)))
            bubble.text = ""
    }

    // The bubble, given to the stored copy of the last answer when that answer is the text it holds, laid into
    // `holder`; null when it is not that answer's. The given bubble is the holder's to destroy.
    function handOver(message, holder) {
        const last = lastMessage()
        if (!holding || last === null || last.id !== message.id || !ChatViews.holdsAnswer(bubble, message))
            return null
        const given = bubble
        guard.stop()
        // The next answer's text is the new bubble's.
        given.liveText = null
        // Moved before this hides: hidden with it first, each of its blocks would be hidden and shown again.
        given.parent = holder
        // Its width stays until the holder has one, so that its blocks are not laid out again at none.
        const kept = given.width
        given.width = Qt.binding(() => holder.width > 0 ? holder.width : kept)
        bubble = null
        return given
    }

    function makeBubble() {
        if (bubble === null)
            bubble = bubbleComponent.createObject(root, { width: Qt.binding(() => root.width) })
    }

    visible: bubble !== null && bubble.hasText
    implicitHeight: bubble !== null ? bubble.height : 0
    height: implicitHeight

    // The bubble follows the live text itself; what is left here is the answer's start and its end.
    onLiveChanged: {
        const last = lastMessage()
        if (live)
            makeBubble()
        else if (bubble !== null && last !== null && ChatViews.storedAnswerInBlocks(last))
            guard.restart()
        else if (bubble !== null)
            bubble.text = ""
    }
    Component.onCompleted: makeBubble()

    Component {
        id: bubbleComponent
        // Follows the live text until it is handed over.
        ChatStreamingBubble { liveText: root.liveText }
    }

    // In case no row ever says so (the thread went away, or another answer took its place).
    Timer {
        id: guard
        interval: 5000
        onTriggered: root.storedAnswerMade()
    }
}
