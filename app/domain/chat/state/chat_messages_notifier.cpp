/*
 * Loads one session's messages, oldest first, and publishes each step as a new state through
 * changed(). The constructor starts the first load; each load takes a new generation number, and
 * only the latest may publish its result.
 */
#include "domain/chat/state/chat_messages_notifier.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "logging/log.h"

namespace corvella {

ChatMessagesNotifier::ChatMessagesNotifier(QString sessionId, BackendClient *client, QObject *parent)
    : QObject(parent)
    , m_sessionId(std::move(sessionId))
    , m_client(client)
{
    // Not awaited: load() catches query failures itself and reports them through the state.
    load();
}

void ChatMessagesNotifier::setState(State state)
{
    m_state = std::move(state);
    emit changed();
}

QCoro::Task<> ChatMessagesNotifier::load()
{
    QPointer<ChatMessagesNotifier> self(this);
    // If load 1 is still waiting when load 2 starts, m_generation is 2, so load 1 finds its own
    // number outdated and drops its answer.
    const quint64 generation = ++m_generation;
    if (!m_client) {
        setState(State::data({}));
        co_return;
    }
    setState(m_state.reloading());
    // Kept until after the try block so that the check for a destroyed or outdated load covers
    // failures as well as results.
    std::exception_ptr failure;
    QList<ChatMessage> messages;
    try {
        OrderOptions oldestFirst;
        oldestFirst.nullsFirst = false;
        PostgrestQuery query = m_client->from(QStringLiteral("chat_messages"));
        query.select(QStringLiteral("*"))
            .eq(QStringLiteral("session_id"), m_sessionId)
            .order(QStringLiteral("created_at"), oldestFirst);
        QCoro::Task<PostgrestResponse> sending = query.execute();
        const PostgrestResponse response = co_await std::move(sending);
        for (const QJsonValue &row : response.rows())
            messages.append(ChatMessage::fromJson(row.toObject()));
    } catch (...) {
        failure = std::current_exception();
    }
    // self must be tested first, since m_generation is a member and cannot be read once the object
    // is gone.
    if (!self || generation != m_generation)
        co_return;
    if (failure) {
        logLine(QStringLiteral("chatMessages"), QStringLiteral("load failed: ") + safeErrorText(failure));
        setState(m_state.failed(failure));
        co_return;
    }
    setState(State::data(std::move(messages)));
}

const ProviderFamily<ChatMessagesNotifier, QString> chatMessagesForSessionProvider{
    "chatMessagesForSessionProvider",
    [](ProviderScope &scope, const QString &sessionId) {
        return std::make_unique<ChatMessagesNotifier>(sessionId, &scope.read(supabaseClientProvider));
    },
    ProviderLifetime::autoDispose};

} // namespace corvella
