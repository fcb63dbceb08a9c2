/*
 * Loads the conversations linked to one note and serves two provider families from the same class,
 * one for all of them and one for documents alone. Construction, a change of user and the
 * sessionsChanged signal all lead to load(), which takes a new generation number so that only the
 * latest load publishes. Both families send the same query and differ in what they do with the
 * rows and with a failure.
 */
#include "domain/chat/state/note_documents_provider.h"

#include "backend_client/backend_client.h"
#include "core/errors/error_helpers.h"
#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/chat/state/chat_session_events.h"
#include "logging/log.h"

namespace corvella {

NoteConversationsNotifier::NoteConversationsNotifier(QString noteId, bool documentsOnly, BackendClient *client,
                                                     CurrentUserNotifier &user, QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_documentsOnly(documentsOnly)
    , m_client(client)
    , m_user(std::make_unique<SignedInUserTracker>(user, [this](const std::optional<QString> &) { load(); }))
{
    load();
}

NoteConversationsNotifier::~NoteConversationsNotifier() = default;

void NoteConversationsNotifier::setState(State state)
{
    m_state = std::move(state);
    emit changed();
}

QCoro::Task<> NoteConversationsNotifier::load()
{
    // Destroying the notifier during the wait clears this pointer, which is tested after the wait
    // before any member is touched.
    QPointer<NoteConversationsNotifier> self(this);
    const quint64 generation = ++m_generation;
    const std::optional<QString> userId = m_user->signedInUser();
    if (!userId || !m_client) {
        setState(State::data({}));
        co_return;
    }
    setState(m_state.reloading());

    std::exception_ptr failure;
    QList<ChatSession> sessions;
    try {
        OrderOptions newestFirst;
        newestFirst.ascending = false;
        PostgrestQuery query = m_client->from(QStringLiteral("chat_sessions"));
        // The inner join makes the filter on note_id choose sessions. With a plain embed it would
        // only trim the nested links, and chats of other notes would come back too.
        query.select(QStringLiteral("*, chat_session_notes!inner(note_id)"))
            .eq(QStringLiteral("user_id"), *userId)
            .eq(QStringLiteral("chat_session_notes.note_id"), m_noteId)
            .order(QStringLiteral("last_message_at"), newestFirst);
        QCoro::Task<PostgrestResponse> sending = query.execute();
        const PostgrestResponse response = co_await std::move(sending);
        // A row that throws here fails the whole load; the sessions read before it are not
        // published.
        for (const QJsonValue &row : response.rows())
            sessions.append(ChatSession::fromJson(row.toObject()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_generation)
        co_return;

    if (failure) {
        if (m_documentsOnly) {
            // Replaces the reloading state with empty data, so documents listed before the failed
            // reload disappear.
            setState(State::data({}));
        } else {
            logLine(QStringLiteral("noteSessions"), QStringLiteral("load failed: ") + safeErrorText(failure));
            setState(m_state.failed(failure));
        }
        co_return;
    }
    // Filtered here after the fetch, since the query does not tell documents from chats.
    if (m_documentsOnly)
        sessions.removeIf([](const ChatSession &session) { return !session.isDocument(); });
    setState(State::data(sessions));
}

namespace {

// A conversation renamed or deleted in the assistant shows in every note's lists: they load again, staying
// under the views that watch them.
std::unique_ptr<NoteConversationsNotifier> makeNoteConversations(ProviderScope &scope, const QString &noteId, bool documentsOnly)
{
    auto notifier = std::make_unique<NoteConversationsNotifier>(noteId, documentsOnly, &scope.read(supabaseClientProvider),
                                                                scope.read(currentUserProvider));
    // The notifier is the context object of the connection, so Qt drops the connection when it is
    // destroyed and the raw pointer is not used afterwards.
    QObject::connect(&scope.read(chatSessionEventsProvider), &ChatSessionEvents::sessionsChanged, notifier.get(),
                     [raw = notifier.get()] { raw->reload(); });
    return notifier;
}

} // namespace

// Unfiltered, so documents linked to the note are listed among its chats.
const ProviderFamily<NoteConversationsNotifier, QString> noteSessionsProvider{
    "noteSessionsProvider", [](ProviderScope &scope, const QString &noteId) { return makeNoteConversations(scope, noteId, false); }};

// Holds its own notifier for each note, so a note watched through both families is queried once by
// each.
const ProviderFamily<NoteConversationsNotifier, QString> noteDocumentsProvider{
    "noteDocumentsProvider", [](ProviderScope &scope, const QString &noteId) { return makeNoteConversations(scope, noteId, true); }};

} // namespace corvella
