/*
 * Joins two sources into one result: a backend call that names notes and their links, and the
 * notes the app already holds. A load checks the session, awaits the call, takes over the held
 * notes and then reads rows only for the ids still without a title. The provider at the end
 * supplies the held notes through a callback that runs during each load.
 */
#include "domain/note_maps/constellation_data.h"

#include "backend_client/backend_client.h"
#include "core/session/session_providers.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"

#include <QJsonArray>
#include <QSet>

namespace corvella {

namespace {

constexpr int kConstellationNotes = 200;
constexpr int kConstellationNeighbours = 8;

// A date that does not parse becomes a null QDateTime, so the note is kept without a time.
ConstellationNoteInput inputOfRow(const QJsonObject &row)
{
    const std::optional<Timestamp> created = Timestamp::tryParse(row.value(QStringLiteral("created_at")).toString());
    return {row.value(QStringLiteral("id")).toString(), row.value(QStringLiteral("title")).toString().trimmed(),
            created ? created->toDateTime() : QDateTime()};
}

} // namespace

ConstellationDataSource::ConstellationDataSource(BackendClient &client, CurrentUserNotifier &user,
    LoadedNotes loadedNotes, QObject *parent)
    : QObject(parent)
    , m_client(&client)
    , m_user(&user)
    , m_loadedNotes(std::move(loadedNotes))
{
}

QCoro::Task<ConstellationData> ConstellationDataSource::load()
{
    if (!m_client || !m_user || !m_user->signedIn())
        throw ConstellationSignedOut();
    const QJsonObject params{{QStringLiteral("p_user_id"), m_user->userId()},
                             {QStringLiteral("p_note_limit"), kConstellationNotes},
                             {QStringLiteral("p_neighbour_limit"), kConstellationNeighbours}};
    QCoro::Task<PostgrestResponse> calling = m_client->rpc(QStringLiteral("note_constellation"), params).execute();
    const PostgrestResponse reply = co_await std::move(calling);
    ConstellationData data;
    data.payload = ConstellationPayload::fromJson(reply.data.toObject());
    // Every held note goes in, even one the payload does not name; known stops a second entry from
    // the backend.
    QSet<QString> known;
    for (const Note &note : m_loadedNotes ? m_loadedNotes() : QList<Note>()) {
        known.insert(note.id());
        data.notes.append({note.id(), note.title().trimmed(), note.createdAt().toDateTime()});
    }
    // If the payload names a, b and c while a and c are held, only b is read.
    QStringList missing;
    for (const QString &id : std::as_const(data.payload.notes)) {
        if (!known.contains(id))
            missing.append(id);
    }
    // The client may have been destroyed during the await above, which the QPointer shows as null;
    // the data then goes back without the missing titles.
    if (missing.isEmpty() || !m_client)
        co_return data;
    QCoro::Task<PostgrestResponse> reading = m_client->from(QStringLiteral("notes"))
                                                 .select(QStringLiteral("id, title, created_at"))
                                                 .in(QStringLiteral("id"), missing)
                                                 .execute();
    const PostgrestResponse rows = co_await std::move(reading);
    // An id whose row does not come back stays in the payload without an entry in notes.
    for (const QJsonValue &row : rows.data.toArray())
        data.notes.append(inputOfRow(row.toObject()));
    co_return data;
}

const Provider<ConstellationDataSource> constellationDataProvider{"constellationDataProvider", [](ProviderScope &scope) {
    // The callback runs long after this factory returns, so it holds the scope weakly and answers
    // with no notes once the scope is gone.
    QPointer<ProviderScope> scoped(&scope);
    // The notes list as it stands: none while it has not loaded (or cannot, in a scope without a backend).
    auto loaded = [scoped]() -> QList<Note> {
        // A provider that throws counts as no held notes, and load then reads all the payload's
        // ids from the backend.
        try {
            return scoped ? scoped->read(notesProvider).state().value.value_or(QList<Note>()) : QList<Note>();
        } catch (...) {
            return {};
        }
    };
    return std::make_unique<ConstellationDataSource>(scope.read(supabaseClientProvider), scope.read(currentUserProvider),
                                                     loaded);
}};

} // namespace corvella
