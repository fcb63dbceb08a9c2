/*
 * Fetches the preview texts for one page of chats and publishes them by session id. Each change of
 * the sessions list reaches follow(), which reduces the page to a batch key and starts load() only
 * when that key differs from the last one. load() reads the session ids back out of the key, so
 * the query covers exactly the sessions the key was built from.
 */
#include "domain/chat/state/chat_previews_notifier.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "domain/chat/state/chat_session_previews.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "logging/log.h"

namespace corvella {

ChatPreviewsNotifier::ChatPreviewsNotifier(int page, ChatSessionsNotifier &sessions, BackendClient *client, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_sessions(&sessions)
    , m_client(client)
{
    connect(&sessions, &ChatSessionsNotifier::changed, this, &ChatPreviewsNotifier::follow);
    follow();
}

void ChatPreviewsNotifier::setState(State state)
{
    m_state = std::move(state);
    emit changed();
}

void ChatPreviewsNotifier::follow()
{
    const QList<ChatSession> held = m_sessions ? m_sessions->state().value.value_or(QList<ChatSession>()) : QList<ChatSession>();
    const QString key = previewBatchKey(held, m_page);
    // m_key starts out empty, as is the key of a page with no sessions. Without m_started the
    // first call would return here and the state would never become empty data.
    if (m_started && key == m_key)
        return;
    m_started = true;
    // Stored before the answer is known, so a failed load is not repeated until the key changes.
    m_key = key;
    load(key);
}

QCoro::Task<> ChatPreviewsNotifier::load(QString key)
{
    QPointer<ChatPreviewsNotifier> self(this);
    // Raised even when the key is empty, so an answer still on its way for the earlier key is
    // dropped instead of refilling the map.
    const quint64 generation = ++m_generation;
    if (key.isEmpty() || !m_client) {
        setState(State::data({}));
        co_return;
    }
    setState(m_state.reloading());
    std::exception_ptr failure;
    QHash<QString, QString> previews;
    try {
        // The order does two jobs: the row limit then keeps the newest answers of the whole page,
        // and latestAnswerPerSession() relies on meeting the newest row of a session first.
        OrderOptions newestFirst;
        newestFirst.ascending = false;
        PostgrestQuery query = m_client->from(QStringLiteral("chat_messages"));
        query.select(QStringLiteral("session_id, content"))
            .in(QStringLiteral("session_id"), previewBatchSessionIds(key))
            .eq(QStringLiteral("role"), QStringLiteral("assistant"))
            .order(QStringLiteral("created_at"), newestFirst)
            .limit(answerRowsPerPage);
        QCoro::Task<PostgrestResponse> sending = query.execute();
        const PostgrestResponse response = co_await std::move(sending);
        previews = latestAnswerPerSession(response.rows());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    if (failure) {
        logLine(QStringLiteral("chatPreviews"), QStringLiteral("load failed: ") + safeErrorText(failure));
        setState(m_state.failed(failure));
        co_return;
    }
    setState(State::data(std::move(previews)));
}

const ProviderFamily<ChatPreviewsNotifier, int> chatSessionPreviewsProvider{
    "chatSessionPreviewsProvider",
    [](ProviderScope &scope, const int &page) {
        return std::make_unique<ChatPreviewsNotifier>(page, scope.read(chatSessionsProvider), &scope.read(supabaseClientProvider));
    },
    ProviderLifetime::autoDispose};

} // namespace corvella
