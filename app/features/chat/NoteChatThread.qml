import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.WindowVisibility
import Corvella.Chat

// The middle of the chat about one note: its messages with the streaming answer or draft, the block after the
// answer, or, in their place, the ways to start, the draft's error block, the unreadable thread's block or
// the loading placeholder. A tap anywhere takes the focus from the input.
Item {
    id: root
    objectName: "noteChatThread"

    property NoteChatSheetState sheet
    property ChatAnswerActions answerActions
    // Where toasts and further sheets show.
    property Item context
    readonly property alias list: thread
    signal tappedAway()

    // The typing dots' repeating 0-to-1 value, running only while they show.
    NumberAnimation {
        id: dots
        property real value: 0
        target: dots
        property: "value"
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: root.sheet.awaitingFirstText && AppWindow.visible && !AppMotion.reduced
    }

    ListView {
        id: thread
        objectName: "noteChatList"
        anchors.fill: parent
        clip: true
        visible: root.sheet.phase === "ready"
        topMargin: 12
        bottomMargin: 12
        spacing: 12
        boundsBehavior: Flickable.StopAtBounds
        model: root.sheet.threadRows
        // A row's long stored answer is made, and takes the streamed copy's place.
        signal storedAnswerMade(string messageId)
        // The footer's streamed answer, which may hand its bubble to the stored answer's row.
        property ChatStreamedAnswer streamedAnswer: null
        delegate: Item {
            id: row
            required property var message
            required property int index
            // A long stored answer still being made takes no room: the streamed copy stands in its place.
            readonly property bool building: bubble.item !== null && bubble.item.ready === false
            width: thread.width
            height: bubble.item && !building ? bubble.item.height + (stamp.visible ? stamp.height + 6 : 0) : 0
            visible: !building
            onBuildingChanged: if (!building) thread.storedAnswerMade(message.id)
            // A short one, or one whose blocks all fitted in the first round, is made at once.
            Component.onCompleted: if (!building && message.role === "assistant") thread.storedAnswerMade(message.id)
            ChatTimestamp {
                id: stamp
                anchors.horizontalCenter: parent.horizontalCenter
                visible: ChatViews.showTimestamp(root.sheet.messages.map(m => m.createdAt), row.index)
                time: row.message.createdAt
            }
            Loader {
                id: bubble
                x: 16
                y: stamp.visible ? stamp.height + 6 : 0
                width: row.width - 32
                sourceComponent: row.message.role === "user" ? userBubble
                                 : row.message.failedAnswer === true ? failedBubble : answerBubble
            }
            Component {
                id: userBubble
                ChatUserBubble {
                    text: row.message.content
                    notSent: row.message.notSent === true
                }
            }
            Component {
                id: failedBubble
                ChatFailedAnswer {
                    // Only the last item, while nothing is sent and no draft shows.
                    askAgain: row.index === thread.count - 1 && !root.sheet.isSending && !root.sheet.liveText.hasText
                              ? () => root.sheet.askAgain(row.index) : null
                }
            }
            Component {
                id: answerBubble
                NoteChatAnswer {
                    message: row.message
                    streamed: thread.streamedAnswer
                    sheet: root.sheet
                    answerActions: root.answerActions
                    context: root.context
                }
            }
        }
        footer: Column {
            x: 16
            width: thread.width - 32
            spacing: 12
            // While the streamed copy stands in for a stored row that takes no room, the list's spacing above
            // that row is its gap.
            topPadding: thread.count > 0 && !streamed.holding ? 12 : 0
            ChatTypingIndicator {
                objectName: "noteChatTyping"
                visible: root.sheet.awaitingFirstText
                value: dots.value
            }
            ChatStreamedAnswer {
                id: streamed
                objectName: "noteChatStreaming"
                width: parent.width
                liveText: root.sheet.liveText
                messages: root.sheet.messages
                Component.onCompleted: thread.streamedAnswer = streamed
            }
            Connections {
                target: thread
                function onStoredAnswerMade(messageId) { streamed.storedAnswerMade(messageId) }
            }
            ChatPostAnswerBlock {
                width: parent.width
                visible: root.sheet.showPostAnswer
                followUps: root.sheet.followUps
                todos: root.sheet.proposedTodos
                todoStatus: root.sheet.todoStatus
                answeredWithoutNotes: root.sheet.answeredWithoutNotes
                onFollowUp: question => root.sheet.sendPrompt(question)
                onConfirmTodos: root.sheet.confirmTodos()
                onDismissTodos: root.sheet.dismissTodos()
            }
        }
        onVerticalVelocityChanged: if (verticalVelocity < 0) follow.userScrolledTowardStart()
        onMovementEnded: follow.scrollEnded()
        onMovementStarted: root.tappedAway()
    }

    ChatScrollFollow {
        id: follow
        flickable: thread
    }
    Connections {
        target: root.sheet
        function onScrollToBottomRequested() { follow.scrollToBottomSmooth() }
        function onFollowStreamRequested() { follow.followStreamTick() }
        function onJumpRearmRequested() { follow.didInitialJump = false }
        function onThreadChanged() { follow.jumpToBottomOnce(root.sheet.messages.length > 0) }
    }

    NoteChatStart {
        anchors.fill: parent
        visible: root.sheet.phase === "empty"
        sheet: root.sheet
    }

    ChatThreadSkeleton {
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        availableWidth: parent.width - 32
        visible: root.sheet.phase === "loading"
    }

    ChatStateBlock {
        objectName: "noteChatStateBlock"
        anchors.fill: parent
        visible: root.sheet.phase === "error" || root.sheet.phase === "docError"
        networkFailure: root.sheet.phase === "docError" ? root.sheet.documentErrorRetryable : root.sheet.threadErrorTransient
        title: root.sheet.phase === "docError" ? L10n.text("Couldn't write this draft", "ဒီမူကြမ်းကို ရေးလို့ မရခဲ့ပါ") : ""
        message: root.sheet.phase === "docError" ? root.sheet.documentError : root.sheet.threadError
        retry: root.sheet.phase === "docError" ? () => root.sheet.retryDocument() : () => root.sheet.reloadThread()
        secondAction: root.sheet.phase === "docError" ? () => root.sheet.startNewChat() : null
        secondLabel: root.sheet.phase === "docError" ? L10n.text("New chat", "စကားဝိုင်းအသစ်") : ""
    }

    TapHandler { onTapped: root.tappedAway() }
}
