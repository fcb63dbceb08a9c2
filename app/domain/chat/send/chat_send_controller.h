#pragma once

#include "domain/chat/models/chat_message.h"
#include "domain/chat/models/proposed_todo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class ApiStream;
class ChatReplyReader;
class ProviderScope;

// The send logic a conversation's host (the conversation screen, a note's chat) owns: it asks the question,
// shows it at once as a local message, grows the streamed answer in at most one redraw per 80 ms, reads the
// trailer (follow-ups, whether notes were used, proposed to-dos), lets the user stop, keeps a failed question
// until it is retried or dismissed, and confirms proposed to-dos. Destroying it while an answer streams is the
// host going away: the reply is still read to its end, so the backend finishes, and nothing is shown.
class ChatSendController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRedrawMs = 80;
    using CreateSession = std::function<QCoro::Task<QString>()>;
    using IsCurrent = std::function<bool()>;
    using Send = std::function<QCoro::Task<>(QString text)>;

    explicit ChatSendController(ProviderScope *scope, QObject *parent = nullptr);
    ~ChatSendController() override;

    // The conversation the host's thread shows; empty while a new one has no session.
    QString threadSessionId() const { return m_threadSessionId; }
    void setThreadSessionId(const QString &sessionId) { m_threadSessionId = sessionId; }

    const QList<ChatMessage> &localMessages() const { return m_localMessages; }
    const QString &shownText() const { return m_shownText; }
    // What has been read of the answer, shown or not yet.
    QString pendingText() const;
    bool isSending() const { return m_isSending; }
    bool isStreaming() const { return m_isStreaming; }
    bool persistOverlay() const { return m_persistOverlay; }
    int persistBaseline() const { return m_persistBaseline; }
    const QStringList &enabledTools() const { return m_enabledTools; }
    const QStringList &followUps() const { return m_followUps; }
    bool answeredWithoutNotes() const { return m_answeredWithoutNotes; }
    const QList<ProposedTodo> &proposedTodos() const { return m_proposedTodos; }
    TodoProposalStatus todoStatus() const { return m_todoStatus; }
    const std::optional<QString> &pendingMessageId() const { return m_pendingMessageId; }
    const std::optional<QString> &sendError() const { return m_sendError; }
    const std::optional<QString> &failedMessageId() const { return m_failedMessageId; }
    bool retryChecking() const { return m_retryChecking; }
    std::optional<ChatMessage> failedMessage() const;

    // Sends one question: to sessionId, else to the session createSession makes. True when the reply was read
    // to its end or stopped; false when it failed or the host went while the session was being made.
    QCoro::Task<bool> runChatSend(std::optional<QString> sessionId, CreateSession createSession, QString text,
                                  bool scopeAll, IsCurrent isCurrent);
    // Stop: only while an answer streams; the stream is closed at once and the partial answer kept.
    void stop();

    void toggleTool(const QString &tool);
    void clearSendFailure();
    // A host that shows another conversation now (a note's chat switching or starting anew): the local
    // messages, the kept draft, the block after the answer, the tools and the failure go.
    void clearConversation();
    // Closing the failed-send row: the question goes back into an empty composer. Gives the composer's text.
    QString dismissFailedSend(const QString &composerText);
    // Retry: when the backend stored the exchange after all, reloads and sends nothing; else sends again.
    QCoro::Task<> retryFailedSend(Send send);
    // Deletes the session when it holds no message; true when it did.
    QCoro::Task<bool> discardSessionIfEmpty(QString sessionId);

    // The fetched thread followed by the local messages it does not hold yet. While the local question and the
    // streamed answer stand in for an exchange, the fetched messages after those the thread held when the
    // question was asked are left out: they are that exchange's stored copies.
    QList<ChatMessage> mergeWithLocals(const QList<ChatMessage> &fetched) const;
    // Drops the local copies and the streamed answer once the fetched thread holds the question and its answer,
    // before returning, so that a host listing the fetched thread next never lists both copies.
    void maybeClearPersistOverlay(const QList<ChatMessage> &fetched);
    QList<ChatMessage> threadMessages() const;

    // The proposed to-dos: confirm inserts them (again only those not in yet), dismiss drops them.
    QCoro::Task<> confirmTodos();
    void dismissTodos();

signals:
    // The question, the streaming text, the sending flags and the overlay.
    void sendStateChanged();
    // Follow-ups, the no-notes flag, the proposed to-dos and their status.
    void trailerChanged();
    // The failed question, its error and the retry check.
    void failureChanged();
    void enabledToolsChanged();
    // For the scroll follow: a question was added, or the streaming text grew.
    void scrollToBottomRequested();
    void followStreamRequested();

private:
    struct Run;
    void beginSend(const ChatMessage &question);
    // Before a new question: an answer that ended but still stands in for its stored copies hands over to them
    // when the thread holds them, else stays listed as a local message.
    void handOverEndedAnswer();
    void redrawTick();
    void takePendingText();
    void dropPendingText();
    void applyTrailer(const ChatReplyReader &reader);
    void finishSend(const std::shared_ptr<Run> &run);
    void markFailed(const QString &questionId, const std::exception_ptr &error);
    void markFailedIfCurrent(const std::shared_ptr<Run> &run, const std::exception_ptr &error);
    static QCoro::Task<std::optional<QString>> sessionFor(QPointer<ChatSendController> self,
                                                          std::optional<QString> sessionId, CreateSession create,
                                                          std::shared_ptr<Run> run);
    static QCoro::Task<> readReply(QPointer<ChatSendController> self, std::shared_ptr<Run> run);
    void invalidateThreadAndList(const QString &sessionId);

    QPointer<ProviderScope> m_scope;
    QString m_threadSessionId;
    QList<ChatMessage> m_localMessages;
    QString m_shownText;
    QString m_pendingText;
    bool m_isSending = false;
    bool m_isStreaming = false;
    bool m_persistOverlay = false;
    int m_persistBaseline = 0;
    bool m_stopRequested = false;
    QStringList m_enabledTools;
    QStringList m_followUps;
    bool m_answeredWithoutNotes = false;
    QList<ProposedTodo> m_proposedTodos;
    TodoProposalStatus m_todoStatus = TodoProposalStatus::pending;
    std::shared_ptr<QSet<QString>> m_insertedTodos = std::make_shared<QSet<QString>>();
    std::optional<QString> m_pendingMessageId;
    std::optional<QString> m_sendError;
    std::optional<QString> m_failedMessageId;
    bool m_retryChecking = false;
    // The send whose reader holds text not yet copied out: the copy is made when a redraw needs it, not once a
    // piece, as each copy is as long as the answer so far.
    std::shared_ptr<Run> m_reading;
    bool m_pendingStale = false;
    QTimer m_redraw;
    QPointer<ApiStream> m_stream;
};

} // namespace corvella
