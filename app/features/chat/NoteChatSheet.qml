import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Chat

// The chat about one note. As a sheet over the note it takes 92 per cent of the window's height and has its
// own grip, header ("Ask AI" or the draft's title, "New chat", "Regenerate" or "AI on this note", close)
// and message layer, so toasts show inside it; in the note page's Ask AI column the column's own title row
// stands in for the header. Below the thread: the failed-send row and the input bar.
Rectangle {
    id: root
    objectName: "NoteChatSheet"

    // The opener's arguments (see NoteChatSeams::chatViewComponent).
    property string noteId: ""
    property string title: ""
    property var note
    property string sessionId: ""
    property string initialPrompt: ""
    property bool autofocus: false
    property bool insideColumn: false
    property var document: ({})
    readonly property alias state: sheetState
    readonly property Item input: composer.field
    // Where toasts and further sheets show: the sheet's own layer, or the column it lives in.
    readonly property Item context: insideColumn ? root : messages

    function send() {
        if (sheetState.sendComposerText(input.text))
            input.clear()
    }
    function openSuggestions() {
        sheetState.recordSuggestionsOpened()
        ChatSheets.showChatSuggestionsSheet(root.context, prompt => sheetState.pickSuggestion(prompt),
                                            sheetState.suggestionsSheetPrompts())
    }
    function close() { ModalSheets.close(root, null) }

    color: AppTheme.colors.surface
    implicitWidth: Window.window ? Window.window.width : 420
    implicitHeight: insideColumn ? 0 : Math.round((Window.window ? Window.window.height : 800) * 0.92)

    NoteChatSheetState {
        id: sheetState
        view: root.context
        noteId: root.noteId
        noteTitle: root.title
        note: root.note
        sessionId: root.sessionId
        initialPrompt: root.initialPrompt
        autofocus: root.autofocus
        document: root.document || ({})
        onFocusInputRequested: root.input.forceActiveFocus()
        onBlurInputRequested: root.input.focus = false
    }

    ChatAnswerActions {
        id: answerActions
        context: root.context
        source: "note_sheet"
        askReason: () => ChatSheets.showFeedbackReasonSheet(root.context)
    }

    SnackBarHost {
        id: messages
        anchors.fill: parent

        Column {
            id: top
            width: parent.width
            visible: !root.insideColumn

            SheetGrip {
                anchors.horizontalCenter: parent.horizontalCenter
                SheetHandle {}
            }
            Item {
                width: parent.width
                height: Math.max(52, headerTitle.implicitHeight + 16)
                Row {
                    id: headerRow
                    x: 12
                    width: parent.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    ChatAiAvatar {
                        anchors.verticalCenter: parent.verticalCenter
                        boxSize: 28
                        iconSize: 16
                    }
                    Text {
                        id: headerTitle
                        objectName: "noteChatTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: headerRow.width - x - actions.width - 8
                        text: sheetState.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppTheme.colors.onSurface
                        font: AppTheme.font(Math.round(16 * AppTheme.textScale), Font.Bold)
                    }
                    Row {
                        id: actions
                        anchors.verticalCenter: parent.verticalCenter
                        AppBarIcon {
                            objectName: "noteChatNewChat"
                            enabled: !sheetState.isSending
                            iconSource: Qt.resolvedUrl("icons/add-comment.svg")
                            tooltip: L10n.text("New chat", "စကားဝိုင်းအသစ်")
                            tapAction: () => sheetState.startNewChat()
                        }
                        Spinner {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: sheetState.mode === "document" && sheetState.canRewrite && sheetState.regenerating
                            running: visible
                            color: AppTheme.colors.primary
                        }
                        AppBarIcon {
                            objectName: "noteChatRegenerate"
                            visible: sheetState.mode === "document" && sheetState.canRewrite && !sheetState.regenerating
                            enabled: !sheetState.isSending
                            iconSource: Qt.resolvedUrl("icons/refresh.svg")
                            tooltip: L10n.text("Regenerate", "ပြန်ထုတ်မယ်")
                            tapAction: () => sheetState.regenerateDocument()
                        }
                        AppBarIcon {
                            objectName: "noteChatHistory"
                            visible: sheetState.mode !== "document"
                            iconSource: Qt.resolvedUrl("icons/history.svg")
                            tooltip: L10n.text("AI on this note", "ဒီမှတ်စုအတွက် AI")
                            tapAction: () => sheetState.openHistory()
                        }
                        AppBarIcon {
                            objectName: "noteChatClose"
                            iconSource: Qt.resolvedUrl("icons/close.svg")
                            tooltip: L10n.text("Close", "ပိတ်မယ်", "AI column")
                            tapAction: () => root.close()
                        }
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: AppTheme.components.divider
            }
        }

        NoteChatThread {
            id: thread
            anchors.top: root.insideColumn ? parent.top : top.bottom
            anchors.bottom: errorRow.visible ? errorRow.top : composer.top
            width: parent.width
            sheet: sheetState
            answerActions: answerActions
            context: root.context
            onTappedAway: root.input.focus = false
        }

        ChatSendErrorRow {
            id: errorRow
            anchors.bottom: composer.top
            width: parent.width
            visible: sheetState.sendError !== ""
            message: sheetState.sendError
            busy: sheetState.isSending || sheetState.retryChecking
            onRetry: sheetState.retryFailedSend()
            onClosed: {
                const text = sheetState.dismissFailedSend(root.input.text)
                if (text !== root.input.text)
                    root.input.text = text
            }
        }

        ChatComposer {
            id: composer
            anchors.bottom: parent.bottom
            width: parent.width
            topBorder: true
            hint: sheetState.hint
            busy: sheetState.isSending
            streaming: sheetState.isStreaming
            fieldEnabled: sheetState.inputEnabled
            toolsRow: toolsRowItem.hasChips ? toolsRowItem : null
            suggestionsButton: toolsRowItem.hasChips ? null : suggestionsItem
            sendTooltip: L10n.text("Send", "ပို့ပါ", "chat composer")
            stopTooltip: L10n.text("Stop", "ရပ်ရန်", "chat composer")
            voiceText: spoken => {
                root.input.text = ChatViews.appendSpoken(root.input.text, spoken)
                root.input.cursorPosition = root.input.text.length
                root.input.forceActiveFocus()
            }
            onSendRequested: root.send()
            onStopRequested: sheetState.stop()
        }
        ChatToolsRow {
            id: toolsRowItem
            objectName: "noteChatTools"
            visible: hasChips
            showScopeChip: sheetState.mode !== "document"
            scopeAll: sheetState.askAllNotes
            toggleScope: () => sheetState.toggleScope()
            enabledTools: sheetState.enabledTools
            toggleTool: id => sheetState.toggleTool(id)
            openSuggestions: () => root.openSuggestions()
        }
        ChatSuggestionsButton {
            id: suggestionsItem
            visible: !toolsRowItem.hasChips
            tapAction: () => root.openSuggestions()
        }
    }
}
