/*
 * Keeps the user's chat list and its paging. build() starts over with the first page, at
 * construction and on a change of user, and loadMore() appends further pages; both read through
 * fetchPage() and move the offset with advance(). Only build() raises the generation, so a rebuild
 * makes any page still being fetched stale, and its rows are dropped.
 */
#include "domain/chat/state/chat_sessions_notifier.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/chat/state/chat_session_rows.h"
#include "logging/log.h"

#include <QSet>

namespace corvella {

ChatSessionsNotifier::ChatSessionsNotifier(BackendClient *client, CurrentUserNotifier &user, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) { build(); }))
{
    build();
}

ChatSessionsNotifier::~ChatSessionsNotifier() = default;

void ChatSessionsNotifier::setState(State state)
{
    m_state = std::move(state);
    emit changed();
}

void ChatSessionsNotifier::setLoadingMore(bool loading)
{
    m_loadingMore = loading;
    emit pagingChanged();
}

QCoro::Task<> ChatSessionsNotifier::build()
{
    QPointer<ChatSessionsNotifier> self(this);
    const quint64 generation = ++m_generation;
    m_offset = 0;
    // While this is false loadMore() returns at once, so no next page can be asked for until the
    // first one has arrived.
    m_hasMore = false;
    m_loadingMore = false;
    emit pagingChanged();
    const std::optional<QString> userId = m_user->signedInUser();
    if (!userId || !m_client) {
        setState(State::data({}));
        co_return;
    }
    // A blank state rather than reloading(), so the chats of the previous user are not carried
    // over.
    setState(State{});
    std::exception_ptr failure;
    Page page;
    try {
        QCoro::Task<Page> fetching = fetchPage(*userId, 0);
        page = co_await std::move(fetching);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;
    if (failure) {
        logLine(QStringLiteral("chatSessions"), QStringLiteral("first page failed: ") + safeErrorText(failure));
        setState(m_state.failed(failure));
        co_return;
    }
    // The paging moves before the list is published, so a listener of changed() already reads the
    // matching offset() and hasMore().
    advance(page);
    emit pagingChanged();
    setState(State::data(std::move(page.sessions)));
}

// Uses m_client without a test, so callers check it first. Errors of the query and of the parse
// pass through to the caller.
QCoro::Task<ChatSessionsNotifier::Page> ChatSessionsNotifier::fetchPage(QString userId, int offset)
{
    OrderOptions newestFirst;
    newestFirst.ascending = false;
    newestFirst.nullsFirst = false;
    PostgrestQuery query = m_client->from(QStringLiteral("chat_sessions"));
    // The id settles the order of chats with the same last message time, so ties do not change
    // places between pages. Both ends of the range are included: offset 30 asks for rows 30 to 59.
    query.select(QStringLiteral("*, chat_session_notes(notes(title))"))
        .eq(QStringLiteral("user_id"), userId)
        .order(QStringLiteral("last_message_at"), newestFirst)
        .order(QStringLiteral("id"), newestFirst)
        .range(offset, offset + pageSize - 1);
    QCoro::Task<PostgrestResponse> sending = query.execute();
    const PostgrestResponse response = co_await std::move(sending);
    const QJsonArray rows = response.rows();
    co_return Page{parseChatSessionRows(rows), int(rows.size())};
}

void ChatSessionsNotifier::advance(const Page &page)
{
    // Counts rows as fetched, not chats as listed: 30 rows with 4 documents list 26 chats, yet the
    // next page starts at 30 and the page counts as full. With exactly 60 rows in all, the third
    // page comes back empty and ends the paging.
    m_offset += page.rows;
    m_hasMore = page.rows == pageSize;
}

QCoro::Task<> ChatSessionsNotifier::loadMore()
{
    QPointer<ChatSessionsNotifier> self(this);
    if (!m_hasMore || m_loadingMore)
        co_return;
    const std::optional<QString> userId = m_user->signedInUser();
    if (!userId || !m_client || m_state.status != LoadStatus::data || !m_state.value)
        co_return;
    const quint64 generation = m_generation;
    const QList<ChatSession> held = *m_state.value;
    setLoadingMore(true);
    try {
        QCoro::Task<Page> fetching = fetchPage(*userId, m_offset);
        const Page page = co_await std::move(fetching);
        if (!self || generation != m_generation)
            co_return;
        advance(page);
        // A chat that gets a new message moves to the top and pushes the others down, so the last
        // row of one page can come again as the first of the next. The ids already held filter it
        // out.
        QSet<QString> known;
        for (const ChatSession &session : held)
            known.insert(session.id);
        QList<ChatSession> longer = held;
        for (const ChatSession &session : page.sessions) {
            if (known.contains(session.id))
                continue;
            known.insert(session.id);
            longer.append(session);
        }
        setState(State::data(std::move(longer)));
    } catch (...) {
        // A throw comes before advance(), so the offset still points at the page that failed.
        logLine(QStringLiteral("chatSessions"), QStringLiteral("next page failed: ") + safeErrorText(std::current_exception()));
    }
    // After a rebuild the flag was already reset and may belong to a newer loadMore(), so a stale
    // call leaves it alone.
    if (self && generation == m_generation)
        setLoadingMore(false);
}

const Provider<ChatSessionsNotifier> chatSessionsProvider{"chatSessionsProvider", [](ProviderScope &scope) {
    return std::make_unique<ChatSessionsNotifier>(&scope.read(supabaseClientProvider), scope.read(currentUserProvider));
}};

} // namespace corvella
