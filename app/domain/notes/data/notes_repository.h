#pragma once

#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/notes/data/notes_list_source.h"
#include "domain/notes/models/note.h"
#include "core/models/timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvella {

class BackendClient;

// One page of the notes list as the server returned it, plus notes created offline that it does not have yet.
struct NotesPage
{
    QList<Note> notes;
    // createdAt of the last row the server returned: the cursor of the next page.
    std::optional<Timestamp> oldestCreatedAt;
    // The server returned fewer rows than asked for.
    bool reachedEnd = false;
};

// What a note's audio columns say about it.
struct NoteAudioState
{
    bool hasAudioPath = false;
    bool hasText = false;
    bool awaitingTranscription = false;

    static NoteAudioState fromRow(const QJsonObject &row);
};

// A write that could not even be queued offline: nobody is signed in.
class NotesRepositoryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Which notes a page or a count covers.
struct NotesScope
{
    std::optional<QString> folderId;
    // Notes without a folder; wins over folderId.
    bool unfiled = false;
};

// The app's one way to the backend table "notes". Every row read or written is mirrored into the local cache
// database, so that the notes list shows offline. A write that fails for want of a connection is applied
// to the cached row instead, queued in the outbox for the drainer, and answered as if it had succeeded; any
// other failure reaches the caller. Requests carry no user filter: the backend's row access keeps each user
// to their own notes. Note ids are checked to be UUID text before they are used in a filter.
class NotesRepository : public QObject, public NotesListSource
{
    Q_OBJECT
public:
    // The key of a locally changed cached row that holds the updated_at the server last confirmed (null for
    // a note the server has not stored yet); an offline update is queued against it. Rows the server gives
    // never carry it.
    static const QString kConfirmedUpdatedAtKey;

    // None of the client, the cache and the writer is owned; all must outlive the repository.
    NotesRepository(BackendClient *client, LocalCacheDb *cache, OfflineWriter *writer, QObject *parent = nullptr);
    ~NotesRepository() override;

    // Newest first, limit rows, created at or before `before`, within the scope.
    QCoro::Task<NotesPage> fetchPage(int limit, std::optional<Timestamp> before = std::nullopt,
                                     NotesScope scope = {}) override;
    QCoro::Task<std::optional<Note>> fetchOne(QString id) override;
    // The server's note, else (offline, or gone from the server) the signed-in user's cached copy.
    QCoro::Task<std::optional<Note>> fetchOneOrCached(QString id);
    // The given columns ("audio_storage_path, audio_duration_seconds") of one note.
    QCoro::Task<std::optional<QJsonObject>> selectColumns(QString id, QString columns);
    // The audio columns of the notes, 100 ids per request.
    QCoro::Task<QList<QJsonObject>> audioStateFor(QStringList ids);
    QCoro::Task<qint64> countNotes(NotesScope scope = {}) override;

    QCoro::Task<Note> insert(QJsonObject row) override;
    // Insert or update on conflict of "id"; queued as a voice memo when offline.
    QCoro::Task<Note> upsertRow(QJsonObject row);
    // None when no row matched.
    QCoro::Task<std::optional<Note>> updateColumns(QString id, QJsonObject columns) override;
    // Writes the columns on the server only: a failure, transient or not, reaches the caller and nothing is
    // queued. For changes a user must not see happen later after being told they failed (a share link).
    QCoro::Task<std::optional<Note>> updateColumnsOnline(QString id, QJsonObject columns);
    QCoro::Task<Note> updateFull(Note note) override;
    // Writes the columns; offline it queues the edit intent instead, so that the replay applies the same
    // edit to whatever the server holds by then.
    QCoro::Task<std::optional<Note>> updateWithIntent(QString id, QJsonObject columns, QJsonObject intent);
    QCoro::Task<std::optional<Note>> patchExtractionItem(QString id, QJsonObject extraColumns, QJsonObject intent,
                                                         QJsonObject extractions);
    QCoro::Task<> deleteNote(QString id) override;
    QCoro::Task<> deleteMany(QStringList ids) override;

    QCoro::Task<QStringList> styleIdsInUse(QString userId);
    // The signed-in user's cached notes, newest first; never calls the backend.
    QCoro::Task<QList<Note>> hydrate() override;
    // The newest `limit` of them (fewer when the cache holds fewer), read without going over the rest.
    QCoro::Task<QList<Note>> hydrateNewest(int limit) override;
    // Brings the cache in line with the server: drops notes the server no longer has and pulls the ones
    // whose updated_at differs, leaving notes with queued changes alone.
    QCoro::Task<> reconcile();

private:
    // Sends the insert or upsert and caches the stored row; a transient failure creates the note locally and
    // queues the row as the given outbox entity instead.
    QCoro::Task<Note> storeRow(PostgrestQuery write, QJsonObject row, QString entity);
    // The row as the server stored it, mirrored into the cache; none when no row matched.
    QCoro::Task<std::optional<QJsonObject>> updateOnServer(QString id, QJsonObject columns);
    // Sends the update (write) and mirrors the row it matched, else (offline) applies the columns to the cached
    // row and queues them as a note update; none when no row matched.
    QCoro::Task<std::optional<QJsonObject>> updateOrKeep(QString id, QJsonObject columns, PostgrestQuery write);

    BackendClient *m_client;
    LocalCacheDb *m_cache;
    OfflineWriter *m_writer;
};

// The one repository, over the app's backend client, cache database and offline writer.
inline const Provider<NotesRepository> notesRepositoryProvider{"notesRepositoryProvider", [](ProviderScope &scope) {
    return std::make_unique<NotesRepository>(&scope.read(supabaseClientProvider), &scope.read(localCacheDbProvider),
                                             &scope.read(offlineWriterProvider));
}};

} // namespace corvella
