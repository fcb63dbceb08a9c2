import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.WindowVisibility
import Corvella.Chat

// One conversation with the assistant at "/conversation/:sessionId": the header with its title, scope and
// notes, the thread that follows the answer down while it streams, the failed-send row, and the composer
// that sends, or stops the answer that streams.
Rectangle {
    id: screen
    objectName: "ChatConversationScreen"

    // The route's arguments: a stored conversation's id, or the arguments of a new one.
    property var sessionId: null
    property var newChat: ({})
    readonly property alias state: conversation
    readonly property alias composerText: composer.text
    readonly property Item input: composer.field
    readonly property real contentWidth: width >= 600 ? Math.min(width, 720) : width

    function send() {
        if (conversation.sendComposerText(input.text))
            input.clear()
    }

    // The screen's ready-made questions; a pick is asked as its prompt, or as typed when it is none of them.
    function openSuggestions() {
        conversation.recordSuggestionsOpened()
        ChatSheets.showChatSuggestionsSheet(screen, prompt => conversation.pickSuggestion(prompt), conversation.prompts)
    }

    // A spoken question joins what is typed, one space between; the caret goes to its end.
    function takeSpoken(spoken) {
        input.text = ChatViews.appendSpoken(input.text, spoken)
        input.cursorPosition = input.length
        input.forceActiveFocus()
    }

    color: AppTheme.colors.pageBackground

    ChatConversationState {
        id: conversation
        view: screen
        sessionId: screen.sessionId
        newChat: screen.newChat

        onScrollToBottomRequested: follow.scrollToBottomSmooth()
        onFollowStreamRequested: follow.followStreamTick()
        onFocusComposerRequested: input.forceActiveFocus()
        onBlurComposerRequested: input.focus = false
        onThreadChanged: follow.jumpToBottomOnce(conversation.messages.length > 0)
    }

    ChatAnswerActions {
        id: answerActions
        context: screen
        source: "conversation"
        askReason: () => ChatSheets.showFeedbackReasonSheet(screen)
    }

    ChatSessionActions {
        id: menuActions
        context: screen
        onRenamed: (sessionId, title) => conversation.renamed(title)
        onDeleted: sessionId => conversation.afterDeleted()
    }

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
        running: conversation.awaitingFirstText && AppWindow.visible && !AppMotion.reduced
    }

    Item {
        id: header
        width: parent.width
        height: headerRow.height + (chips.visible ? chips.height + 8 : 0) + 1

        Row {
            id: headerRow
            x: Math.max(8, (parent.width - screen.contentWidth) / 2 + 8)
            width: Math.min(parent.width, screen.contentWidth) - 16
            // Burmese lines stand taller: the row grows rather than crowding the title.
            height: Math.max(56, titles.implicitHeight + 12)
            spacing: 8

            AppBarIcon {
                objectName: "chatConversationBack"
                visible: !screen.PaneRoot.present
                anchors.verticalCenter: parent.verticalCenter
                iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
                tooltip: L10n.text("Back", "နောက်သို့")
                tapAction: () => conversation.goBack()
            }
            ChatAiAvatar {
                anchors.verticalCenter: parent.verticalCenter
                boxSize: 32
                iconSize: 18
            }
            Column {
                id: titles
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width - x - trailing.width - 8
                Text {
                    objectName: "chatConversationTitle"
                    width: parent.width
                    text: conversation.title
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: AppTheme.colors.onSurface
                    font: AppTheme.font(Math.round(16 * AppTheme.textScale), Font.Bold)
                }
                Text {
                    objectName: "chatConversationSubtitle"
                    width: parent.width
                    visible: text !== ""
                    text: conversation.subtitle
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: Math.round(12 * AppTheme.textScale)
                }
            }
            Row {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                OfflineAppBarIcon {}
                ChatSessionMenuButton {
                    objectName: "chatConversationMenu"
                    visible: conversation.threadSessionId !== "" && !conversation.sessionMissing
                    enabled: !conversation.isSending
                    showNewChat: true
                    onSelected: action => {
                        if (action === "newChat")
                            conversation.newChatFromMenu()
                        else if (action === "rename")
                            menuActions.rename(conversation.title, conversation.threadSessionId)
                        else if (action === "delete")
                            menuActions.deleteSession(conversation.threadSessionId)
                    }
                }
            }
        }
        ListView {
            id: chips
            objectName: "chatConversationNotes"
            anchors.top: headerRow.bottom
            x: headerRow.x
            width: headerRow.width
            height: 32
            visible: conversation.sessionNotes.length > 0
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: conversation.sessionNotes
            delegate: ChatNoteChip {
                required property var modelData
                label: modelData.title
                widthFactor: 0.6
                tapAction: () => conversation.openNote(modelData.id)
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: AppTheme.components.divider
        }
    }

    ListView {
        id: thread
        objectName: "chatThread"
        anchors.top: header.bottom
        anchors.bottom: errorRow.visible ? errorRow.top : composer.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: screen.contentWidth
        clip: true
        visible: conversation.phase === "ready"
        topMargin: 12
        bottomMargin: 12
        spacing: 12
        model: conversation.threadRows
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
            height: building ? 0 : (stamp.visible ? stamp.height + 8 : 0) + (bubble.item ? bubble.item.height : 0)
            visible: !building
            onBuildingChanged: if (!building) thread.storedAnswerMade(message.id)
            // A short one, or one whose blocks all fitted in the first round, is made at once.
            Component.onCompleted: if (!building && message.role === "assistant") thread.storedAnswerMade(message.id)
            ChatTimestamp {
                id: stamp
                width: row.width
                visible: row.message.showTimestamp === true
                time: row.message.createdAt
            }
            Loader {
                id: bubble
                x: 16
                y: stamp.visible ? stamp.height + 8 : 0
                width: row.width - 32
                sourceComponent: row.message.role === "user" ? userBubble
                                 : row.message.failedAnswer === true ? failedBubble : answerBubble
            }
            Component {
                id: userBubble
                // As wide as the loader, which sizes what it loads: a width bound here too would be set twice in
                // one step (by the binding, then by the loader as the bubble's height moves it).
                ChatUserBubble {
                    text: row.message.content
                    notSent: row.message.notSent === true
                }
            }
            Component {
                id: failedBubble
                ChatFailedAnswer {
                    width: bubble.width
                    // Only the last answer of the thread, while nothing is being sent.
                    askAgain: row.index === thread.count - 1 && !conversation.isSending
                              ? () => conversation.askAgain(row.index) : null
                }
            }
            Component {
                id: answerBubble
                Column {
                    readonly property alias ready: stored.ready
                    width: bubble.width
                    spacing: 2
                    ChatStoredAnswerBubble {
                        id: stored
                        width: parent.width
                        message: row.message
                        streamed: thread.streamedAnswer
                    }
                    NoteCitationChips {
                        width: parent.width
                        sources: row.message.noteSources
                        onOpenNote: noteId => conversation.openCitation(noteId)
                    }
                    MessageActionRow {
                        width: Math.min(parent.width, 560)
                        message: row.message
                        feedback: answerActions.ratingsRevision >= 0
                                  ? answerActions.feedbackOf(row.message.id, row.message.feedback) : null
                        // An answer kept only on this device has no row to rate.
                        rate: row.message.isLocal === true ? null
                              : (message, value) => answerActions.rate(message.id, feedback, value)
                        copy: content => answerActions.copy(content)
                        share: content => answerActions.share(content)
                        saveAsNote: content => ChatSheets.showSaveAsNoteSheet(screen, content)
                        savePdf: (button, content) => answerActions.savePdf(button, content)
                    }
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
                objectName: "chatTypingDots"
                visible: conversation.awaitingFirstText
                value: dots.value
            }
            ChatStreamedAnswer {
                id: streamed
                objectName: "chatStreamingAnswer"
                width: parent.width
                liveText: conversation.liveText
                messages: conversation.messages
                Component.onCompleted: thread.streamedAnswer = streamed
            }
            Connections {
                target: thread
                function onStoredAnswerMade(messageId) { streamed.storedAnswerMade(messageId) }
            }
            ChatPostAnswerBlock {
                width: parent.width
                visible: conversation.showPostAnswer
                followUps: conversation.followUps
                todos: conversation.proposedTodos
                todoStatus: conversation.todoStatus
                answeredWithoutNotes: conversation.answeredWithoutNotes
                onFollowUp: question => conversation.askFollowUp(question)
                onConfirmTodos: conversation.confirmTodos()
                onDismissTodos: conversation.dismissTodos()
            }
        }
        // Scrolling back toward older messages stops the following; a scroll ending near the bottom resumes it.
        onVerticalVelocityChanged: if (verticalVelocity < 0) follow.userScrolledTowardStart()
        onMovementEnded: follow.scrollEnded()
        TapHandler { onTapped: input.focus = false }
    }

    ChatScrollFollow {
        id: follow
        flickable: thread
    }

    // A conversation without a message: what to ask, as chips of the screen's prompts.
    Flickable {
        id: empty
        objectName: "chatThreadEmpty"
        anchors.fill: thread
        visible: conversation.phase === "ready" && conversation.messages.length === 0 && !conversation.isSending
        contentHeight: Math.max(height, emptyColumn.height + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onMovementStarted: input.focus = false
        Column {
            id: emptyColumn
            x: 24
            y: Math.max(24, (empty.height - height) / 2)
            width: empty.width - 48
            spacing: 12
            TintedIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 40
                sourceSize: Qt.size(40, 40)
                source: Qt.resolvedUrl("icons/chat-bubble.svg")
                color: AppTheme.colors.textSecondary
                opacity: 0.5
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.text("Send a message to start chatting", "စကားစပြောဖို့ မက်ဆေ့ချ် တစ်ခု ပို့ပါ")
                color: AppTheme.colors.textSecondary
                font.pixelSize: Math.round(14 * AppTheme.textScale)
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.BoxedMessage, text)
            }
            ChatSectionLabel {
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 8
                caption: L10n.text("Try one of these", "ဒါတွေ စမ်းကြည့်ပါ")
            }
            CentredFlow {
                id: promptFlow
                width: parent.width
                spacing: 8
                Repeater {
                    model: conversation.prompts
                    SuggestedPromptChip {
                        required property var modelData
                        required property int index
                        objectName: "chatEmptyPrompt" + index
                        prompt: modelData
                        maxWidth: promptFlow.width
                        onClicked: conversation.askPrompt(modelData)
                    }
                }
            }
        }
    }

    ChatThreadSkeleton {
        anchors.top: thread.top
        anchors.topMargin: 16
        anchors.horizontalCenter: thread.horizontalCenter
        availableWidth: thread.width - 32
        visible: conversation.phase === "loading"
    }

    ChatStateBlock {
        anchors.fill: thread
        visible: conversation.phase === "missing" || conversation.phase === "error"
        networkFailure: conversation.phase === "error" && conversation.threadErrorTransient
        title: conversation.phase === "missing" ? L10n.text("This chat is no longer here", "ဒီစကားဝိုင်း မရှိတော့ပါ") : ""
        message: conversation.phase === "missing"
                 ? L10n.text("It may have been deleted on another device.", "တခြားစက်တစ်ခုကနေ ဖျက်လိုက်တာ ဖြစ်နိုင်ပါတယ်။")
                 : conversation.threadError
        retry: conversation.phase === "error" ? () => conversation.reloadThread() : null
        secondAction: conversation.phase === "missing" ? () => conversation.leaveToChats() : null
        secondLabel: conversation.phase === "missing" ? L10n.text("Back to Ask AI", "AI မေးရန် သို့ ပြန်သွားမယ်") : ""
    }

    ChatSendErrorRow {
        id: errorRow
        anchors.bottom: composer.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: screen.contentWidth
        visible: conversation.sendError !== ""
        message: conversation.sendError
        busy: conversation.isSending || conversation.retryChecking
        onRetry: conversation.retryFailedSend()
        onClosed: {
            const text = conversation.dismissFailedSend(input.text)
            if (text !== input.text)
                input.text = text
        }
    }

    ChatComposer {
        id: composer
        anchors.bottom: parent.bottom
        width: parent.width
        maxWidth: screen.contentWidth
        topBorder: true
        hint: L10n.text("Ask about your notes...", "သင့်မှတ်စုတွေအကြောင်း မေးပါ...")
        busy: conversation.composerBusy
        streaming: conversation.isStreaming
        fieldEnabled: conversation.canSend
        toolsRow: toolsRowItem.hasChips ? toolsRowItem : null
        suggestionsButton: toolsRowItem.hasChips ? null : suggestionsItem
        // A spoken question joins what is typed, one space between.
        voiceText: spoken => screen.takeSpoken(spoken)
        onSendRequested: screen.send()
        onStopRequested: conversation.stop()
        Component.onCompleted: {
            const draft = conversation.restoredDraft()
            if (draft !== "")
                input.text = draft
        }
    }
    ChatToolsRow {
        id: toolsRowItem
        visible: hasChips
        enabledTools: conversation.enabledTools
        toggleTool: id => conversation.toggleTool(id)
        openSuggestions: () => screen.openSuggestions()
    }
    ChatSuggestionsButton {
        id: suggestionsItem
        visible: !toolsRowItem.hasChips
        tapAction: () => screen.openSuggestions()
    }
    Connections {
        target: input
        function onTextChanged() { conversation.rememberDraft(input.text) }
    }
}
