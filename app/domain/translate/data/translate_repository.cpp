/*
 * Loads translate sessions and their turns from the backend, and deletes a session together with
 * its voice clips. Reads build a query, await it and turn the JSON rows into models; a failure
 * travels to the caller through the awaited task. Deletion works on two stores in a fixed order,
 * the clips in the storage bucket first and the session row after them.
 */
#include "domain/translate/data/translate_repository.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/session/session_providers.h"

#include <QJsonArray>

namespace corvella {

namespace {

QList<TranslateSession> translateSessionsOf(const QJsonArray &rows)
{
    QList<TranslateSession> sessions;
    // A row that is not an object is read as an empty one, so the list keeps one entry per row.
    for (const QJsonValue &row : rows)
        sessions.append(TranslateSession::fromJson(row.toObject()));
    return sessions;
}

std::optional<TranslateSession> firstTranslateSession(const QJsonArray &rows)
{
    // An empty answer becomes none, so a missing session is an ordinary result and not an error.
    if (rows.isEmpty())
        return std::nullopt;
    return TranslateSession::fromJson(rows.first().toObject());
}

} // namespace

// The client is not owned. remove uses it again after waiting for the clips, so both this object
// and the client must live until that task has finished.
TranslateRepository::TranslateRepository(BackendClient *client, QObject *parent)
    : QObject(parent)
    , m_client(client)
{
}

QCoro::Task<QList<TranslateSession>> TranslateRepository::sessions()
{
    OrderOptions newestFirst;
    newestFirst.ascending = false;
    PostgrestQuery query = m_client->from(kSessionsTable);
    // Sorting comes before the limit, so the rows cut off are those updated longest ago.
    query.select().order(QStringLiteral("updated_at"), newestFirst).limit(kSessionLimit);
    const PostgrestResponse response = co_await query.execute();
    co_return translateSessionsOf(response.rows());
}

QCoro::Task<std::optional<TranslateSession>> TranslateRepository::session(QString id)
{
    PostgrestQuery query = m_client->from(kSessionsTable);
    query.select().eq(QStringLiteral("id"), id).limit(1);
    const PostgrestResponse response = co_await query.execute();
    co_return firstTranslateSession(response.rows());
}

QCoro::Task<std::optional<TranslateSession>> TranslateRepository::latest()
{
    OrderOptions newestFirst;
    newestFirst.ascending = false;
    PostgrestQuery query = m_client->from(kSessionsTable);
    query.select().order(QStringLiteral("updated_at"), newestFirst).limit(1);
    const PostgrestResponse response = co_await query.execute();
    co_return firstTranslateSession(response.rows());
}

QCoro::Task<QList<TranslateTurn>> TranslateRepository::turns(QString sessionId)
{
    PostgrestQuery query = m_client->from(kTurnsTable);
    // No direction is given here, so the order of the turns rests on the default of order, unlike
    // the session queries, which set theirs.
    query.select().eq(QStringLiteral("session_id"), sessionId).order(QStringLiteral("created_at"));
    const PostgrestResponse response = co_await query.execute();
    QList<TranslateTurn> turns;
    for (const QJsonValue &row : response.rows())
        turns.append(TranslateTurn::fromJson(row.toObject()));
    co_return turns;
}

// The folder is taken by value because it is read again after each wait.
QCoro::Task<> TranslateRepository::removeClips(QString folder)
{
    const StorageBucket bucket = m_client->storage().from(kBucket);
    // Each removal empties the first page, so the next listing starts again at the beginning; a folder
    // that holds more than one page is emptied over several rounds.
    for (;;) {
        // The empty listing is what ends the loop. If a page held 100 entries, 250 clips would go
        // in rounds of 100, 100 and 50, and a fourth listing would find nothing.
        const QJsonArray page = co_await bucket.list(folder, kListPage, 0);
        if (page.isEmpty())
            co_return;
        QStringList paths;
        // The listing is read for bare names, while removal is given paths from the root of the
        // bucket, so the folder is put back in front.
        for (const QJsonValue &entry : page)
            paths << folder + QLatin1Char('/') + entry.toObject().value(QStringLiteral("name")).toString();
        const QJsonArray removed = co_await bucket.remove(paths);
        // A listing whose objects cannot be removed would otherwise be asked for without end.
        if (removed.isEmpty())
            throw StorageError(QStringLiteral("The voice clips could not be removed"), QStringLiteral("500"));
    }
}

QCoro::Task<> TranslateRepository::remove(TranslateSession session)
{
    const std::optional<User> user = m_client->auth().currentUser();
    // Clips lie under the user's id, so without a signed-in user there is no folder to name and
    // only the row is deleted. The clips go first: if their removal throws, the row remains and
    // the deletion can be tried again.
    if (user && !user->id.isEmpty())
        co_await removeClips(user->id + QLatin1Char('/') + session.id);
    PostgrestQuery query = m_client->from(kSessionsTable);
    // The filter confines the deletion to this one session; without it the request would not be
    // limited to a row.
    query.remove().eq(QStringLiteral("id"), session.id);
    co_await query.execute();
}

const Provider<TranslateRepository> translateRepositoryProvider{
    "translateRepositoryProvider", [](ProviderScope &scope) {
        // The repository keeps a plain pointer to the scope's client, so the client has to outlive
        // it.
        return std::make_unique<TranslateRepository>(&scope.read(supabaseClientProvider));
    }};

} // namespace corvella
