import QtQuick
import Corvella.Chat

// The streamed answer under a thread. Once the answer is stored, the thread lists the stored copy in its place
// in the same step; a long one is made a few blocks a frame (the thread's row takes no room meanwhile), so this
// copy stays on screen, where the stored one will stand, until the thread says it is made: the reader sees
// neither a gap nor a jump.
ChatStreamingBubble {
    id: root

    // The answer's text while it streams, empty once it is stored or gone.
    property string liveText
    // The thread's messages, the stored answer last once it is stored.
    property var messages: []
    // Kept on screen after the answer was stored, until the stored copy is made.
    readonly property bool holding: liveText === "" && text !== ""

    // The thread's row sends this when the stored copy of an answer is made; the copy goes once the last is.
    function storedAnswerMade(messageId) {
        const last = messages.length > 0 ? messages[messages.length - 1] : null
        if (liveText === "" && (messageId === undefined || (last !== null && last.id === messageId)))
            text = ""
    }

    visible: text !== ""
    onLiveTextChanged: {
        const last = messages.length > 0 ? messages[messages.length - 1] : null
        if (liveText !== "")
            text = liveText
        else if (last !== null && ChatViews.storedAnswerInBlocks(last))
            root.guard.restart()
        else
            text = ""
    }
    Component.onCompleted: text = liveText

    // In case no row ever says so (the thread went away, or another answer took its place).
    property Timer guard: Timer {
        interval: 5000
        onTriggered: root.storedAnswerMade()
    }
}
