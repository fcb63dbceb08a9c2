#pragma once

#include "chat_conversation_session.h"
#include "chat_live_text.h"
#include "core/state/keyed_rows_model.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class ChatMessagesNotifier;
class ChatSendController;

// The state of the conversation screen at "/conversation/:sessionId": which conversation it shows (a stored
// one, or a new one whose row the first question creates), its header, its thread merged with the questions
// and answer not stored yet, the unsent composer text kept per conversation, and the send, stop, retry and
// proposed to-dos of the send controller it owns.
class ChatConversationState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The item toasts show on and the network check reads.
    Q_PROPERTY(QQuickItem *view MEMBER m_view NOTIFY headerChanged)
    // The route's arguments: a stored conversation's id (null for a new one), else the new one's arguments
    // (scope, noteIds, title, autofocus).
    Q_PROPERTY(QVariant sessionId READ sessionIdArgument WRITE setSessionIdArgument NOTIFY headerChanged)
    Q_PROPERTY(QVariantMap newChat READ newChat WRITE setNewChat NOTIFY headerChanged)

    Q_PROPERTY(QString threadSessionId READ threadSessionId NOTIFY headerChanged)
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY headerChanged)
    // Maps of id and title: the notes of a conversation over chosen notes.
    Q_PROPERTY(QVariantList sessionNotes READ sessionNotes NOTIFY headerChanged)
    Q_PROPERTY(bool sessionMissing READ sessionMissing NOTIFY headerChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY headerChanged)

    // "missing", "error" (no list could be read), "loading" (nothing to show yet) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY threadChanged)
    // The thread's messages as ChatViews reads them, each with `notSent` for the failed question.
    Q_PROPERTY(QVariantList messages READ messages NOTIFY threadChanged)
    // The same rows as a list model keyed by message id, for the thread's view: a change inserts, removes or
    // updates only the rows it touches, so the other messages' bubbles stay as they were drawn.
    Q_PROPERTY(QAbstractItemModel *threadRows READ threadRows CONSTANT)
    // The failure of an unreadable thread, and whether it is of the network kind.
    Q_PROPERTY(QString threadError READ threadError NOTIFY threadChanged)
    Q_PROPERTY(bool threadErrorTransient READ threadErrorTransient NOTIFY threadChanged)
    Q_PROPERTY(QString streamingText READ streamingText NOTIFY sendChanged)
    // The same text for the streamed answer's blocks model to read in C++ (a binding to streamingText would
    // make a script string of the whole answer at every redraw).
    Q_PROPERTY(ChatLiveText *liveText READ liveText CONSTANT)
    Q_PROPERTY(bool isSending READ isSending NOTIFY sendChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY sendChanged)
    // The answer streams but no word has come yet: the typing dots show.
    Q_PROPERTY(bool awaitingFirstText READ awaitingFirstText NOTIFY sendChanged)
    Q_PROPERTY(bool composerBusy READ composerBusy NOTIFY sendChanged)

    Q_PROPERTY(QString sendError READ sendError NOTIFY failureChanged)
    Q_PROPERTY(bool retryChecking READ retryChecking NOTIFY failureChanged)

    // Maps of text, owner and dueDate; "pending", "saving", "added" or "error".
    Q_PROPERTY(QVariantList proposedTodos READ proposedTodos NOTIFY trailerChanged)
    Q_PROPERTY(QString todoStatus READ todoStatus NOTIFY trailerChanged)
    Q_PROPERTY(bool showTodoCard READ showTodoCard NOTIFY trailerChanged)
    // The block after the latest answer: its follow-up questions and whether the answer used no note; shown
    // only under the last answer and never while a question is being sent.
    Q_PROPERTY(QStringList followUps READ followUps NOTIFY trailerChanged)
    Q_PROPERTY(bool answeredWithoutNotes READ answeredWithoutNotes NOTIFY trailerChanged)
    Q_PROPERTY(bool showPostAnswer READ showPostAnswer NOTIFY trailerChanged)
    // Maps of icon, label and prompt: the empty state's and the suggestions sheet's questions.
    Q_PROPERTY(QVariantList prompts READ prompts NOTIFY headerChanged)
    // The tools switched on for the next question ("web_search", "image_search").
    Q_PROPERTY(QStringList enabledTools READ enabledTools NOTIFY toolsChanged)
public:
    explicit ChatConversationState(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~ChatConversationState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests.
    void attachTo(ProviderScope &scope);

    QVariant sessionIdArgument() const;
    void setSessionIdArgument(const QVariant &sessionId);
    QVariantMap newChat() const { return m_newChat; }
    void setNewChat(const QVariantMap &newChat);

    QString threadSessionId() const { return m_threadSessionId; }
    QString title() const;
    QString subtitle() const;
    QVariantList sessionNotes() const;
    bool sessionMissing() const { return m_sessionMissing; }
    bool canSend() const;

    QString phase() const;
    QVariantList messages() const { return m_messages; }
    QAbstractItemModel *threadRows() const { return m_threadRows; }
    QString threadError() const;
    bool threadErrorTransient() const;
    QString streamingText() const;
    ChatLiveText *liveText() const { return m_liveText; }
    bool isSending() const;
    bool isStreaming() const;
    bool awaitingFirstText() const;
    bool composerBusy() const;
    QString sendError() const;
    bool retryChecking() const;
    QVariantList proposedTodos() const;
    QString todoStatus() const;
    bool showTodoCard() const;
    QStringList followUps() const;
    bool answeredWithoutNotes() const;
    bool showPostAnswer() const;
    QStringList enabledTools() const;
    QVariantList prompts() const;

    ChatSendController *controller() const { return m_controller.get(); }

    // The draft memory: the text kept for this conversation, and the composer's text as it changes.
    Q_INVOKABLE QString restoredDraft() const;
    Q_INVOKABLE void rememberDraft(const QString &text);
    // Sends the composer's text; true when it went (the composer is then cleared).
    Q_INVOKABLE bool sendComposerText(const QString &text);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void toggleTool(const QString &tool);
    Q_INVOKABLE void retryFailedSend();
    // Closing the failed-send row: gives the composer's new text.
    Q_INVOKABLE QString dismissFailedSend(const QString &composerText);
    Q_INVOKABLE void confirmTodos();
    Q_INVOKABLE void dismissTodos();
    // A follow-up pill: recorded, then asked as if typed.
    Q_INVOKABLE void askFollowUp(const QString &question);
    // "Ask again" under a failed answer: the question before it goes again.
    Q_INVOKABLE void askAgain(int index);
    // "Retry" of a thread that could not be read.
    Q_INVOKABLE void reloadThread();
    Q_INVOKABLE void openNote(const QString &noteId);
    Q_INVOKABLE void newChatFromMenu();
    // The menu deleted this conversation: the chat side pages close in a two-pane window, else the screen goes.
    Q_INVOKABLE void afterDeleted();
    // A prompt chip: reopens today's conversation that asked it when this is a fresh all-notes one, else asks it
    // (titling a new conversation with its label).
    Q_INVOKABLE void askPrompt(const QVariantMap &prompt);
    // What the suggestions sheet gave back: one of the prompts is asked as such, any other text as typed.
    Q_INVOKABLE void pickSuggestion(const QString &text);
    Q_INVOKABLE void recordSuggestionsOpened();
    // A note chip under an answer.
    Q_INVOKABLE void openCitation(const QString &noteId);
    Q_INVOKABLE void renamed(const QString &title);
    Q_INVOKABLE void goBack();
    // "Back to Ask AI" of a conversation that is no longer there.
    Q_INVOKABLE void leaveToChats();

signals:
    void headerChanged();
    void threadChanged();
    void sendChanged();
    void failureChanged();
    void trailerChanged();
    void toolsChanged();
    // For the view: the thread's scroll follow, and the composer's focus.
    void scrollToBottomRequested();
    void followStreamRequested();
    void focusComposerRequested();
    void blurComposerRequested();

private:
    void afterFirstFrame();
    bool sendText(const QString &question, bool fromComposer);
    QCoro::Task<> runSend(QString question);
    QCoro::Task<QString> createPendingSession(QString title);
    static QCoro::Task<QString> createAndAdopt(QPointer<ChatConversationState> self, QString title,
                                               std::shared_ptr<QString> created);
    QCoro::Task<> loadPendingChatInfo();
    QCoro::Task<> loadSessionInfo();
    void takeCachedSession();
    void watchThread();
    // Lays the stored thread and the local messages out as rows. `onlyIfChanged` announces them only when they
    // or the phase differ from the rows shown: a redraw of the streaming answer leaves both, and announcing them
    // would have the view make every message's bubble again.
    void rebuildThread(bool onlyIfChanged = false);
    QString draftKey() const;
    QStringList newChatNoteIds() const;
    QString scopeOrAll() const;

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    std::unique_ptr<ChatSendController> m_controller;
    ProviderWatch<ChatMessagesNotifier> m_thread;
    QMetaObject::Connection m_threadConnection;
    std::optional<QString> m_sessionIdArgument;
    QVariantMap m_newChat;
    bool m_hasNewChat = false;
    QString m_threadSessionId;
    std::optional<QString> m_scopeName;
    std::optional<QString> m_headerTitle;
    std::optional<QString> m_pendingTitle;
    QList<ConversationNote> m_sessionNotes;
    std::optional<qint64> m_cachedNoteCount;
    bool m_sessionMissing = false;
    bool m_isDocument = false;
    QString m_shownPhase;
    QString m_lastDraft;
    QVariantList m_messages;
    KeyedRowsModel *m_threadRows = new KeyedRowsModel(QStringLiteral("id"), QByteArrayLiteral("message"), this);
    ChatLiveText *m_liveText =
        ChatLiveText::following(this, &ChatConversationState::sendChanged, [this] { return streamingText(); });
    bool m_attached = false;
};

} // namespace corvella
