/*
 * Runs one chat send from question to stored answer, and keeps the local copies shown until the
 * stored ones arrive. runChatSend lists the question locally, finds or creates the session, opens
 * the stream and lets readReply collect it; finishSend or markFailedIfCurrent then settles the
 * state. A redraw timer copies collected text to the shown text. m_persistBaseline, the thread's
 * length before the exchange, ties mergeWithLocals, maybeClearPersistOverlay and retryFailedSend
 * together: what the thread gains beyond it is taken for the copies of local messages. Coroutines
 * can outlive the controller, so after a wait they reach it through a QPointer.
 */
#include "domain/chat/send/chat_send_controller.h"

#include "backend_client/backend_client.h"
#include "core/api/api_providers.h"
#include "core/api/api_stream.h"
#include "core/api/assistant_api.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/chat/send/chat_reply_reader.h"
#include "domain/chat/send/proposed_todo_insert.h"
#include "domain/chat/state/chat_messages_notifier.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "domain/chat/state/chat_shared_state.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDateTime>

#include <algorithm>

namespace corvella {

// One send: its stream and what it has read, kept by the coroutine so that it outlives a host that goes.
struct ChatSendController::Run
{
    // The id of the local question, by which a stopped send removes it and a failed one marks it.
    QString questionId;
    QString sessionId;
    // Tells whether the host still shows this send's conversation; asked again as pieces come and
    // at the end, since the answer can change while the stream runs.
    IsCurrent isCurrent;
    std::unique_ptr<ApiStream> stream;
    ChatReplyReader reader;
    bool stopped = false;
};

ChatSendController::ChatSendController(ProviderScope *scope, QObject *parent)
    : QObject(parent)
    , m_scope(scope)
{
    m_redraw.setInterval(kRedrawMs);
    connect(&m_redraw, &QTimer::timeout, this, &ChatSendController::redrawTick);
}

ChatSendController::~ChatSendController()
{
    m_redraw.stop();
}

std::optional<ChatMessage> ChatSendController::failedMessage() const
{
    if (!m_failedMessageId)
        return std::nullopt;
    for (const ChatMessage &message : m_localMessages) {
        if (message.id == *m_failedMessageId)
            return message;
    }
    return std::nullopt;
}

QList<ChatMessage> ChatSendController::threadMessages() const
{
    if (m_threadSessionId.isEmpty() || !m_scope)
        return {};
    const ChatMessagesNotifier::State &state = m_scope->read(chatMessagesForSessionProvider, m_threadSessionId).state();
    return state.value.value_or(QList<ChatMessage>());
}

void ChatSendController::beginSend(const ChatMessage &question)
{
    // First, because it takes a failed earlier question out of the local messages; otherwise it
    // would stay listed beside the new one.
    clearSendFailure();
    m_pendingMessageId = question.id;
    m_localMessages.append(question);
    m_isSending = true;
    m_isStreaming = true;
    m_shownText.clear();
    dropPendingText();
    m_persistOverlay = false;
    m_followUps.clear();
    m_answeredWithoutNotes = false;
    m_proposedTodos.clear();
    m_todoStatus = TodoProposalStatus::pending;
    m_stopRequested = false;
    emit sendStateChanged();
    emit trailerChanged();
    emit scrollToBottomRequested();
}

// True means the stream ended, also after a stop or when the host went while it ran; false means
// no session, a host gone before the stream opened, or an error. Arguments are taken by value, so
// the coroutine owns them across its waits.
QCoro::Task<bool> ChatSendController::runChatSend(std::optional<QString> sessionId, CreateSession createSession,
                                                  QString text, bool scopeAll, IsCurrent isCurrent)
{
    QPointer<ChatSendController> self(this);
    auto run = std::make_shared<Run>();
    run->isCurrent = isCurrent ? std::move(isCurrent) : IsCurrent([] { return true; });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Before beginSend, which clears the shown text and the overlay flag that this step needs.
    handOverEndedAnswer();
    // An ended answer still waiting for its stored copies keeps its count: the copies the thread gains after it
    // belong to that exchange and to this one alike.
    if (!m_persistOverlay)
        m_persistBaseline = sessionId ? int(threadMessages().size()) : 0;
    ChatMessage question;
    question.id = QStringLiteral("local-") + QString::number(now.toMSecsSinceEpoch());
    question.sessionId = sessionId.value_or(QString());
    question.role = QStringLiteral("user");
    question.content = text;
    question.createdAt = Timestamp::fromDateTime(now);
    run->questionId = question.id;
    beginSend(question);

    QCoro::Task<std::optional<QString>> resolving = sessionFor(self, sessionId, createSession, run);
    const std::optional<QString> session = co_await std::move(resolving);
    if (!session || !self || !self->m_scope)
        co_return false;
    run->sessionId = *session;
    ProviderScope &scope = *self->m_scope;
    const bool hasTools = !self->m_enabledTools.isEmpty();
    QCoro::connect(scope.read(analyticsClientProvider)
                       .logEvent(QStringLiteral("ai_chat_message_sent"), {{QStringLiteral("has_sources"), hasTools}}),
                   self.data(), [] { });
    try {
        const std::optional<QStringList> tools = hasTools ? std::optional(self->m_enabledTools) : std::nullopt;
        run->stream = scope.read(assistantApiProvider)
                          .chatMessage(scope.read(burmeseOnlyProvider).value(), tools, text, scopeAll, *session);
        // A borrowed pointer for stop(); the run owns the stream, and finishSend and the failure
        // paths clear the pointer before the run ends.
        self->m_stream = run->stream.get();
        QCoro::Task<> reading = readReply(self, run);
        co_await std::move(reading);
    } catch (...) {
        if (self)
            self->markFailedIfCurrent(run, std::current_exception());
        co_return false;
    }
    if (self)
        self->finishSend(run);
    co_return true;
}

// Returns the given id, or creates a session and returns its id. A failed creation is marked here,
// so runChatSend has only to leave; a host gone meanwhile gives none too, and no question is sent.
QCoro::Task<std::optional<QString>> ChatSendController::sessionFor(QPointer<ChatSendController> self,
                                                                  std::optional<QString> sessionId, CreateSession create,
                                                                  std::shared_ptr<Run> run)
{
    if (sessionId)
        co_return sessionId;
    QString created;
    try {
        QCoro::Task<QString> creating = create();
        created = co_await std::move(creating);
    } catch (...) {
        if (self)
            self->markFailedIfCurrent(run, std::current_exception());
        co_return std::nullopt;
    }
    if (!self)
        co_return std::nullopt;
    co_return created;
}

QCoro::Task<> ChatSendController::readReply(QPointer<ChatSendController> self, std::shared_ptr<Run> run)
{
    while (true) {
        QCoro::Task<std::optional<DocStreamEvent>> next = run->stream->next();
        const std::optional<DocStreamEvent> event = co_await std::move(next);
        if (!event)
            break;
        if (!event->text || event->text->isEmpty())
            continue;
        run->reader.append(*event->text);
        // A host that went, or a sheet now showing another conversation, reads on without showing, so the
        // backend finishes the answer it stores.
        if (!self)
            continue;
        if (!run->isCurrent()) {
            // Only its own run is released; m_reading may belong to a newer send by now.
            if (self->m_reading == run) {
                self->m_reading.reset();
                self->m_pendingStale = false;
            }
            continue;
        }
        self->m_reading = run;
        // Marks the text as changed instead of copying it per piece; visibleText copies the whole
        // answer, so it is built when a redraw or pendingText asks for it.
        self->m_pendingStale = true;
        if (!self->m_redraw.isActive()) {
            // The first words show at once rather than a redraw period later; later ones at most every 80 ms.
            if (self->m_shownText.isEmpty())
                self->redrawTick();
            self->m_redraw.start();
        }
    }
    // Copied to the run, since the next beginSend resets m_stopRequested. With the host gone it
    // stays false.
    run->stopped = self && self->m_stopRequested;
}

QString ChatSendController::pendingText() const
{
    return m_pendingStale && m_reading ? m_reading->reader.visibleText() : m_pendingText;
}

void ChatSendController::takePendingText()
{
    if (m_pendingStale && m_reading)
        m_pendingText = m_reading->reader.visibleText();
    m_pendingStale = false;
}

// Releases the run as well, so a later tick cannot bring the dropped text back.
void ChatSendController::dropPendingText()
{
    m_pendingText.clear();
    m_pendingStale = false;
    m_reading.reset();
}

void ChatSendController::redrawTick()
{
    if (!m_pendingStale)
        return;
    takePendingText();
    // Trailer pieces and a held-back marker start leave the visible text as it was, so they cause
    // no redraw.
    if (m_pendingText == m_shownText)
        return;
    m_shownText = m_pendingText;
    emit sendStateChanged();
    emit followStreamRequested();
}

void ChatSendController::stop()
{
    if (!m_isStreaming || m_stopRequested)
        return;
    // Set before cancel, so that readReply finds it when the stream ends; this is what makes
    // finishSend treat the answer as stopped rather than complete.
    m_stopRequested = true;
    if (m_scope) {
        QCoro::connect(m_scope->read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_stop_clicked"), {}), this,
                       [] { });
    }
    // Closed at once: a stalled stream would otherwise keep the composer busy until its next piece.
    if (m_stream)
        m_stream->cancel();
}

// Called once per finished answer: parsing again would give the to-dos new client ids and lose the
// link to those already inserted.
void ChatSendController::applyTrailer(const ChatReplyReader &reader)
{
    const std::optional<ChatReplyTrailer> trailer = reader.trailer();
    if (!trailer)
        return;
    m_followUps = trailer->followUps;
    m_answeredWithoutNotes = trailer->answeredWithoutNotes;
    m_proposedTodos = trailer->proposedTodos;
    m_todoStatus = TodoProposalStatus::pending;
    // A new set rather than a cleared one, because a confirmTodos still running was given the old
    // one.
    m_insertedTodos = std::make_shared<QSet<QString>>();
    emit trailerChanged();
}

void ChatSendController::finishSend(const std::shared_ptr<Run> &run)
{
    m_redraw.stop();
    m_stream = nullptr;
    // Takes the last pieces out of the reader, so it has to come before m_reading is released.
    takePendingText();
    m_reading.reset();
    // The host shows another conversation now: this answer is stored, and only the sending ends here.
    if (!run->isCurrent()) {
        m_isSending = false;
        m_isStreaming = false;
        m_pendingText.clear();
        emit sendStateChanged();
        invalidateThreadAndList(run->sessionId);
        return;
    }
    // Shows the words that came after the last redraw, as the stopped timer brings no further
    // tick.
    if (run->isCurrent() && m_pendingText != m_shownText)
        m_shownText = m_pendingText;
    if (run->stopped) {
        const QString kept = m_pendingText.trimmed();
        // With the overlay off, mergeWithLocals lists the reloaded thread whole and puts the kept
        // part after it; the local question leaves so that it does not stand beside a stored copy.
        m_localMessages.removeIf([&run](const ChatMessage &message) { return message.id == run->questionId; });
        if (!kept.isEmpty()) {
            const QDateTime now = QDateTime::currentDateTimeUtc();
            ChatMessage answer;
            answer.id = QStringLiteral("local-stop-") + QString::number(now.toMSecsSinceEpoch());
            answer.sessionId = run->sessionId;
            answer.role = QStringLiteral("assistant");
            answer.content = kept;
            answer.createdAt = Timestamp::fromDateTime(now);
            m_localMessages.append(answer);
        }
        m_persistOverlay = false;
        m_shownText.clear();
        m_pendingText.clear();
    } else {
        applyTrailer(run->reader);
        // m_shownText stays as it is: it is the answer on screen until maybeClearPersistOverlay
        // finds the stored copies.
        m_persistOverlay = true;
    }
    // Before the reload, since maybeClearPersistOverlay does nothing while a send is on.
    m_isSending = false;
    m_isStreaming = false;
    emit sendStateChanged();
    invalidateThreadAndList(run->sessionId);
}

// The partial answer goes, but the question stays in the local messages, where failedMessage finds
// it for a retry or a dismissal.
void ChatSendController::markFailed(const QString &questionId, const std::exception_ptr &error)
{
    m_redraw.stop();
    m_stream = nullptr;
    m_shownText.clear();
    dropPendingText();
    m_isSending = false;
    m_isStreaming = false;
    m_persistOverlay = false;
    m_pendingMessageId.reset();
    m_failedMessageId = questionId;
    m_sendError = friendlyErrorMessage(error);
    emit sendStateChanged();
    emit failureChanged();
}

void ChatSendController::markFailedIfCurrent(const std::shared_ptr<Run> &run, const std::exception_ptr &error)
{
    if (run->isCurrent()) {
        markFailed(run->questionId, error);
        return;
    }
    // A failure of a conversation no longer shown is not this view's to show.
    m_redraw.stop();
    m_stream = nullptr;
    dropPendingText();
    m_isSending = false;
    m_isStreaming = false;
    emit sendStateChanged();
}

// Empties the view for another conversation. A running send is neither cancelled nor marked as
// ended here; its isCurrent test decides how it finishes.
void ChatSendController::clearConversation()
{
    m_localMessages.clear();
    m_shownText.clear();
    dropPendingText();
    m_persistOverlay = false;
    m_persistBaseline = 0;
    m_followUps.clear();
    m_answeredWithoutNotes = false;
    m_proposedTodos.clear();
    m_todoStatus = TodoProposalStatus::pending;
    m_insertedTodos = std::make_shared<QSet<QString>>();
    m_enabledTools.clear();
    m_failedMessageId.reset();
    m_sendError.reset();
    m_retryChecking = false;
    m_pendingMessageId.reset();
    emit sendStateChanged();
    emit trailerChanged();
    emit failureChanged();
    emit enabledToolsChanged();
}

void ChatSendController::invalidateThreadAndList(const QString &sessionId)
{
    if (!m_scope)
        return;
    // Reloaded in place, so the thread that shows it keeps its messages until the new ones arrive.
    if (!sessionId.isEmpty() && m_scope->exists(chatMessagesForSessionProvider, sessionId))
        m_scope->read(chatMessagesForSessionProvider, sessionId).reload();
    m_scope->invalidate(chatSessionsProvider);
}

void ChatSendController::toggleTool(const QString &tool)
{
    if (!m_enabledTools.removeOne(tool))
        m_enabledTools.append(tool);
    emit enabledToolsChanged();
}

void ChatSendController::clearSendFailure()
{
    if (m_failedMessageId) {
        const QString id = *m_failedMessageId;
        m_localMessages.removeIf([&id](const ChatMessage &message) { return message.id == id; });
    }
    // Read before the resets, so that a call with nothing to clear sends no signals.
    const bool changed = m_failedMessageId || m_sendError || m_retryChecking;
    m_failedMessageId.reset();
    m_sendError.reset();
    m_retryChecking = false;
    if (changed) {
        emit failureChanged();
        emit sendStateChanged();
    }
}

// The failed question goes back to a blank composer, while words typed since then win and are
// returned unchanged. Its text is read before clearSendFailure removes the message.
QString ChatSendController::dismissFailedSend(const QString &composerText)
{
    const std::optional<ChatMessage> failed = failedMessage();
    const QString text = failed && composerText.trimmed().isEmpty() ? failed->content : composerText;
    clearSendFailure();
    return text;
}

// Asks the backend first whether the exchange was stored in spite of the failure, as sending again
// would then store it twice. Without a session there is nothing to ask, and it sends at once.
QCoro::Task<> ChatSendController::retryFailedSend(Send send)
{
    // A copy, needed because clearSendFailure removes the listed message before its text is sent
    // again.
    const std::optional<ChatMessage> failed = failedMessage();
    if (!failed || m_isSending || m_retryChecking || !m_scope)
        co_return;
    QPointer<ChatSendController> self(this);
    const QString sessionId = m_threadSessionId;
    if (!sessionId.isEmpty()) {
        m_retryChecking = true;
        emit failureChanged();
        bool stored = false;
        try {
            QCoro::Task<PostgrestResponse> counting = m_scope->read(supabaseClientProvider)
                                                          .from(QStringLiteral("chat_messages"))
                                                          .select(QStringLiteral("id"))
                                                          .eq(QStringLiteral("session_id"), sessionId)
                                                          .execute();
            const PostgrestResponse response = co_await std::move(counting);
            // More rows than the baseline and the local messages together mean that the answer is
            // stored too. With a baseline of 4 and one local question, 5 rows hold just the
            // question and it is sent again; 6 count as stored.
            if (self)
                stored = response.rows().size() > self->m_persistBaseline + std::max(int(self->m_localMessages.size()), 1);
        } catch (const std::exception &) {
            stored = false; // cannot tell: send again
        }
        if (!self)
            co_return;
        self->m_retryChecking = false;
        emit self->failureChanged();
        if (stored) {
            self->clearSendFailure();
            self->invalidateThreadAndList(sessionId);
            co_return;
        }
    }
    self->clearSendFailure();
    QCoro::Task<> sending = send(failed->content);
    co_await std::move(sending);
}

// Uses a QPointer to the scope and no member after the first wait, so it also finishes when the
// controller has gone. True means that the delete request went through.
QCoro::Task<bool> ChatSendController::discardSessionIfEmpty(QString sessionId)
{
    if (!m_scope)
        co_return false;
    QPointer<ProviderScope> scope = m_scope;
    try {
        BackendClient &client = scope->read(supabaseClientProvider);
        QCoro::Task<PostgrestResponse> looking =
            client.from(QStringLiteral("chat_messages")).select(QStringLiteral("id")).eq(QStringLiteral("session_id"), sessionId).limit(1).execute();
        const PostgrestResponse messages = co_await std::move(looking);
        if (!messages.rows().isEmpty() || !scope)
            co_return false;
        QCoro::Task<PostgrestResponse> deleting =
            scope->read(supabaseClientProvider).from(QStringLiteral("chat_sessions")).remove().eq(QStringLiteral("id"), sessionId).execute();
        co_await std::move(deleting);
    } catch (const std::exception &) {
        logLine(QStringLiteral("chat"), QStringLiteral("could not remove an empty conversation"));
        co_return false;
    }
    if (scope)
        scope->invalidate(chatSessionsProvider);
    co_return true;
}

QList<ChatMessage> ChatSendController::mergeWithLocals(const QList<ChatMessage> &fetched) const
{
    // The backend may store the question, and even the answer, before it streams: a read that comes back while
    // the answer streams, or before the stored copies take over, then already holds the exchange the local
    // copies stand in for. It is left out until maybeClearPersistOverlay swaps both copies in one step.
    const bool standingIn = m_isSending || m_persistOverlay;
    // With a baseline of 4 and 6 fetched messages, the first 4 are kept and the local copies
    // follow.
    QList<ChatMessage> merged = standingIn && fetched.size() > m_persistBaseline ? fetched.mid(0, m_persistBaseline) : fetched;
    QSet<QString> ids;
    for (const ChatMessage &message : merged)
        ids.insert(message.id);
    for (const ChatMessage &local : m_localMessages) {
        if (!ids.contains(local.id))
            merged.append(local);
    }
    return merged;
}

void ChatSendController::handOverEndedAnswer()
{
    if (!m_persistOverlay)
        return;
    maybeClearPersistOverlay(threadMessages());
    if (!m_persistOverlay)
        return;
    // The thread does not hold the ended exchange yet: its answer stays listed, as a local message beside its
    // question, while the next question streams, and the stored copies of both exchanges take over together.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ChatMessage answer;
    answer.id = QStringLiteral("local-answer-") + QString::number(now.toMSecsSinceEpoch());
    answer.sessionId = m_threadSessionId;
    answer.role = QStringLiteral("assistant");
    answer.content = m_shownText;
    answer.createdAt = Timestamp::fromDateTime(now);
    // The overlay flag stays on for runChatSend, which reads it to keep the old baseline;
    // beginSend turns it off afterwards.
    m_localMessages.append(answer);
}

void ChatSendController::maybeClearPersistOverlay(const QList<ChatMessage> &fetched)
{
    // A failed question must stay listed for retryFailedSend, and a send still on has more to add.
    if ((!m_persistOverlay && m_localMessages.isEmpty()) || m_isSending || m_failedMessageId)
        return;
    // Every local message and the streamed answer have their stored copies only once the thread has gained as
    // many messages since the baseline.
    const int standingIn = int(m_localMessages.size()) + (m_persistOverlay ? 1 : 0);
    // A question and its overlay answer over a baseline of 4 need 6 messages; with a handed-over
    // exchange before them, 3 local messages and the overlay need 8. The minimum of 2 covers a
    // stopped send, where the kept answer alone stands for a whole exchange.
    if (fetched.size() < m_persistBaseline + std::max(standingIn, 2))
        return;
    // At once, before the host lists the fetched thread: the stored question and answer take the places of the
    // local question and the streamed answer in one step, so that no frame shows both copies.
    m_shownText.clear();
    dropPendingText();
    m_localMessages.clear();
    m_persistOverlay = false;
    emit sendStateChanged();
}

// Can be called again after an error: the same m_insertedTodos goes to the next attempt, and the
// to-dos keep their client ids.
QCoro::Task<> ChatSendController::confirmTodos()
{
    if (m_todoStatus == TodoProposalStatus::saving || m_proposedTodos.isEmpty() || !m_scope)
        co_return;
    QPointer<ChatSendController> self(this);
    QPointer<ProviderScope> scope = m_scope;
    m_todoStatus = TodoProposalStatus::saving;
    emit trailerChanged();
    try {
        QCoro::Task<> inserting = insertProposedTodos(scope.data(), m_proposedTodos, m_insertedTodos);
        co_await std::move(inserting);
    } catch (const std::exception &) {
        if (self) {
            self->m_todoStatus = TodoProposalStatus::error;
            emit self->trailerChanged();
        }
        co_return;
    }
    if (self) {
        self->m_todoStatus = TodoProposalStatus::added;
        emit self->trailerChanged();
    }
    // Bound to the scope, since the controller may be gone once the insert has ended.
    if (scope)
        QCoro::connect(scope->read(analyticsClientProvider).logEvent(QStringLiteral("ai_chat_todos_confirmed"), {}), scope.data(),
                       [] { });
}

void ChatSendController::dismissTodos()
{
    m_proposedTodos.clear();
    m_todoStatus = TodoProposalStatus::pending;
    emit trailerChanged();
}

} // namespace corvella
