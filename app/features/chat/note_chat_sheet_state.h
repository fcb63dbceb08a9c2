#pragma once

#include "core/state/keyed_rows_model.h"
#include "domain/chat/models/chat_document_args.h"
#include "domain/chat/send/chat_send_controller.h"
#include "domain/chat/state/chat_messages_notifier.h"
#include "domain/chat/models/chat_session.h"
#include "domain/notes/models/note.h"
#include "chat_live_text.h"
#include "note_chat_thread_rows.h"
#include "note_document_mode.h"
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

// The chat about one note, in a tall sheet over the note or in the note page's Ask AI column: a new chat, a
// chat session linked to the note, or document mode (a draft written from the note, see NoteDocumentMode).
// It owns the send controller, creates the session of a first question (scope "selected", linked to the note),
// resumes the chat that asked a question before, switches between the note's chats, and decides the thread,
// the ways to start and the input bar. An answer of a conversation the sheet no longer shows never reaches it.
class NoteChatSheetState : public QObject, public QQmlParserStatus, public NoteDocumentHost
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Where toasts, dialogs and further sheets show: the sheet's own message layer, or the column.
    Q_PROPERTY(QQuickItem *view MEMBER m_view NOTIFY inputsChanged)
    // The opener's arguments, read once the view is complete.
    Q_PROPERTY(QString noteId MEMBER m_noteId NOTIFY inputsChanged)
    Q_PROPERTY(QString noteTitle MEMBER m_noteTitle NOTIFY inputsChanged)
    Q_PROPERTY(QVariant note READ noteValue WRITE setNote NOTIFY inputsChanged)
    Q_PROPERTY(QString sessionId MEMBER m_sessionArgument NOTIFY inputsChanged)
    Q_PROPERTY(QString initialPrompt MEMBER m_initialPrompt NOTIFY inputsChanged)
    Q_PROPERTY(bool autofocus MEMBER m_autofocus NOTIFY inputsChanged)
    Q_PROPERTY(QVariantMap document MEMBER m_documentArgument NOTIFY inputsChanged)

    // "new", "chat" or "document".
    Q_PROPERTY(QString mode READ mode NOTIFY headerChanged)
    Q_PROPERTY(QString title READ title NOTIFY headerChanged)
    Q_PROPERTY(QString threadSessionId READ threadSessionId NOTIFY headerChanged)
    Q_PROPERTY(bool askAllNotes READ askAllNotes NOTIFY headerChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY headerChanged)
    Q_PROPERTY(bool inputEnabled READ inputEnabled NOTIFY headerChanged)
    Q_PROPERTY(bool canRewrite READ canRewrite NOTIFY documentChanged)
    Q_PROPERTY(bool regenerating READ regenerating NOTIFY documentChanged)
    // Moves on with every change of document mode, for bindings that read documentNextSteps.
    Q_PROPERTY(int documentRevision READ documentRevision NOTIFY documentChanged)

    // See noteChatPhase.
    Q_PROPERTY(QString phase READ phase NOTIFY threadChanged)
    Q_PROPERTY(QVariantList messages READ messages NOTIFY threadChanged)
    // The same rows keyed by message id, for the thread's view: a change touches only the rows it changes.
    Q_PROPERTY(QAbstractItemModel *threadRows READ threadRows CONSTANT)
    Q_PROPERTY(QString threadError READ threadError NOTIFY threadChanged)
    Q_PROPERTY(bool threadErrorTransient READ threadErrorTransient NOTIFY threadChanged)
    Q_PROPERTY(QString documentError READ documentError NOTIFY documentChanged)
    Q_PROPERTY(bool documentErrorRetryable READ documentErrorRetryable NOTIFY documentChanged)

    Q_PROPERTY(QString streamingText READ streamingText NOTIFY sendChanged)
    // The same text for the streamed answer's blocks model to read in C++ (a binding to streamingText would
    // make a script string of the whole answer at every redraw).
    Q_PROPERTY(ChatLiveText *liveText READ liveText CONSTANT)
    Q_PROPERTY(bool isSending READ isSending NOTIFY sendChanged)
    Q_PROPERTY(bool isStreaming READ isStreaming NOTIFY sendChanged)
    Q_PROPERTY(bool awaitingFirstText READ awaitingFirstText NOTIFY sendChanged)
    Q_PROPERTY(QString sendError READ sendError NOTIFY failureChanged)
    Q_PROPERTY(bool retryChecking READ retryChecking NOTIFY failureChanged)

    Q_PROPERTY(QVariantList proposedTodos READ proposedTodos NOTIFY trailerChanged)
    Q_PROPERTY(QString todoStatus READ todoStatus NOTIFY trailerChanged)
    Q_PROPERTY(QStringList followUps READ followUps NOTIFY trailerChanged)
    Q_PROPERTY(bool answeredWithoutNotes READ answeredWithoutNotes NOTIFY trailerChanged)
    Q_PROPERTY(bool showPostAnswer READ showPostAnswer NOTIFY trailerChanged)
    Q_PROPERTY(QStringList enabledTools READ enabledTools NOTIFY toolsChanged)

    // The ways to start: with the note, its question chips (at most three) under a left-aligned caption and
    // the note's strip; without it, the eight questions centred.
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList startPrompts READ startPrompts NOTIFY promptsChanged)
    Q_PROPERTY(QString suggestionsStripComponent READ suggestionsStripComponent CONSTANT)
    Q_PROPERTY(QString createSectionsComponent READ createSectionsComponent CONSTANT)

public:
    explicit NoteChatSheetState(QObject *parent = nullptr);
    ~NoteChatSheetState() override;

    void classBegin() override { }
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests.
    void attachTo(ProviderScope &scope);

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNote(const QVariant &note);

    QString mode() const;
    QString title() const;
    QString threadSessionId() const { return m_session.value_or(QString()); }
    bool askAllNotes() const { return m_askAllNotes; }
    QString hint() const;
    bool inputEnabled() const { return !(m_docArgs && !m_session); }
    bool canRewrite() const { return m_docArgs && m_document && m_document->canRewrite(); }
    bool regenerating() const { return m_document && m_document->regenerating(); }
    QString phase() const;
    QVariantList messages() const { return m_rows; }
    QAbstractItemModel *threadRows() const { return m_threadRows; }
    QString threadError() const;
    bool threadErrorTransient() const;
    QString documentError() const { return m_document && m_document->error() ? *m_document->error() : QString(); }
    bool documentErrorRetryable() const { return m_document && m_document->errorRetryable(); }
    QString streamingText() const;
    ChatLiveText *liveText() const { return m_liveText; }
    bool isSending() const { return questionSending() || (m_document && m_document->writing()); }
    bool isStreaming() const { return m_controller && m_controller->isStreaming(); }
    bool awaitingFirstText() const { return isSending() && streamingText().isEmpty(); }
    QString sendError() const
    {
        return m_controller && m_controller->failedMessage() ? m_controller->sendError().value_or(QString()) : QString();
    }
    bool retryChecking() const { return m_controller && m_controller->retryChecking(); }
    QVariantList proposedTodos() const
    {
        return m_controller ? noteChatTodoMaps(m_controller->proposedTodos()) : QVariantList();
    }
    QString todoStatus() const
    {
        return m_controller ? noteChatTodoStatusName(m_controller->todoStatus()) : QStringLiteral("pending");
    }
    QStringList followUps() const { return m_controller ? m_controller->followUps() : QStringList(); }
    bool answeredWithoutNotes() const { return m_controller && m_controller->answeredWithoutNotes(); }
    bool showPostAnswer() const;
    QStringList enabledTools() const { return m_controller ? m_controller->enabledTools() : QStringList(); }
    bool hasNote() const { return m_note.has_value(); }
    int documentRevision() const { return m_documentRevision; }
    QVariantList startPrompts() const;
    QString suggestionsStripComponent() const;
    QString createSectionsComponent() const;

    ChatSendController *controller() const { return m_controller.get(); }
    NoteDocumentController *documentController() const { return m_document.get(); }

    // The input bar's send: true when the question went (the view then clears the input).
    Q_INVOKABLE bool sendComposerText(const QString &text);
    // A prompt or follow-up: sent as given, the focus leaves the input.
    Q_INVOKABLE void sendPrompt(const QString &text);
    // A question from the ways to start: the chat that asked it before opens instead, else it is asked in a
    // chat titled with the whole question.
    Q_INVOKABLE void askOrResume(const QString &question);
    Q_INVOKABLE void switchToSessionId(const QString &sessionId);
    void switchToSession(const ChatSession &session);
    Q_INVOKABLE void openDocInPlace(const QVariantMap &request);
    void openDocument(const ChatDocumentArgs &request);
    Q_INVOKABLE void startNewChat();
    Q_INVOKABLE void openHistory();
    Q_INVOKABLE void toggleScope()
    {
        m_askAllNotes = !m_askAllNotes;
        emit headerChanged();
    }
    Q_INVOKABLE void stop();
    Q_INVOKABLE void toggleTool(const QString &tool) { if (m_controller) m_controller->toggleTool(tool); }
    Q_INVOKABLE void retryFailedSend();
    Q_INVOKABLE QString dismissFailedSend(const QString &composerText)
    {
        return m_controller ? m_controller->dismissFailedSend(composerText) : composerText;
    }
    Q_INVOKABLE void confirmTodos();
    Q_INVOKABLE void dismissTodos() { if (m_controller) m_controller->dismissTodos(); }
    Q_INVOKABLE void askAgain(int index);
    Q_INVOKABLE void reloadThread() { if (m_thread.get()) m_thread->reload(); }
    // A note chip under an answer: recorded, then the note's page.
    Q_INVOKABLE void openCitedNote(const QString &noteId);
    // The suggestions sheet: recorded when it opens; its prompts (the note's own, then the eight); a pick.
    Q_INVOKABLE void recordSuggestionsOpened();
    Q_INVOKABLE QVariantList suggestionsSheetPrompts() const;
    Q_INVOKABLE void pickSuggestion(const QString &prompt);
    // Document mode: Retry of the error block, Regenerate, and a chip under the draft.
    Q_INVOKABLE void retryDocument()
    {
        if (m_docArgs && !m_session && !isSending() && m_document)
            m_document->generate();
    }
    Q_INVOKABLE void regenerateDocument()
    {
        if (m_docArgs && m_session && m_document)
            m_document->regenerate();
    }
    Q_INVOKABLE QVariantList documentNextSteps(const QString &messageId) const;
    Q_INVOKABLE void runNextStep(const QString &step, const QString &messageId);

    // NoteDocumentHost
    ProviderScope *documentScope() const override { return m_scope; }
    QQuickItem *documentContext() const override { return m_view; }
    std::optional<ChatDocumentArgs> documentRequest() const override { return m_docArgs; }
    void replaceDocumentRequest(ChatDocumentArgs request) override;
    QString documentSessionId() const override { return threadSessionId(); }
    void adoptDocumentSession(QString sessionId) override;
    QList<ChatMessage> storedDocumentThread() const override { return storedThread(); }
    void reloadDocumentThread() override;
    void refreshNoteConversationLists() override;
    void followDocumentStream() override { emit followStreamRequested(); }
    bool questionSending() const override { return m_controller && m_controller->isSending(); }

signals:
    void inputsChanged();
    // The mode, the title, the session, the scope chip and the input bar.
    void headerChanged();
    void threadChanged();
    void sendChanged();
    void failureChanged();
    void trailerChanged();
    void toolsChanged();
    void promptsChanged();
    void documentChanged();
    // For the view: the scroll follow (and its one jump re-armed), and the input's focus.
    void scrollToBottomRequested();
    void followStreamRequested();
    void jumpRearmRequested();
    void focusInputRequested();
    void blurInputRequested();

private:
    void afterFirstFrame();
    bool sendMessage(const QString &text, bool fromInput);
    QCoro::Task<> runSend(QString text, bool titleSetHere);
    static QCoro::Task<QString> createAndAdopt(QPointer<NoteChatSheetState> self, int generation,
                                               std::shared_ptr<QString> created);
    QCoro::Task<QString> createSession();
    QCoro::Task<> pickFromHistory();
    void showSession(std::optional<QString> sessionId);
    void leaveConversation();
    void watchThread();
    // `onlyIfChanged` announces the rows only when they or the phase differ from those shown: a redraw of the
    // streaming answer leaves both, and announcing them would have the view make every message's bubble again.
    void rebuildThread(bool onlyIfChanged = false);
    QList<ChatMessage> storedThread() const;
    std::optional<ChatSession> knownSession(const QString &sessionId) const;
    void record(const QString &event, const QVariantMap &properties = {});
    void refreshNoteSessions();

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_view;
    QString m_noteId;
    QString m_noteTitle;
    std::optional<Note> m_note;
    QString m_sessionArgument;
    QString m_initialPrompt;
    bool m_autofocus = false;
    QVariantMap m_documentArgument;

    std::unique_ptr<ChatSendController> m_controller;
    std::unique_ptr<NoteDocumentController> m_document;
    ProviderWatch<ChatMessagesNotifier> m_thread;
    QMetaObject::Connection m_threadConnection;
    QMetaObject::Connection m_suggestionsConnection;
    std::optional<QString> m_session;
    std::optional<ChatDocumentArgs> m_docArgs;
    std::optional<QString> m_pendingTitle;
    bool m_askAllNotes = false;
    // Moves on whenever the sheet shows another conversation: a send of an earlier one is no longer current.
    int m_generation = 0;
    int m_documentRevision = 0;
    QVariantList m_rows;
    KeyedRowsModel *m_threadRows = new KeyedRowsModel(QStringLiteral("id"), QByteArrayLiteral("message"), this);
    ChatLiveText *m_liveText =
        ChatLiveText::following(this, &NoteChatSheetState::sendChanged, [this] { return streamingText(); });
    QString m_shownPhase;
    bool m_attached = false;
};

} // namespace corvella
