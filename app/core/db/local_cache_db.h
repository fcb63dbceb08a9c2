#pragma once

#include "core/db/cache_outbox.h"
#include "core/db/dropped_edits_table.h"
#include "core/db/local_cache_connection.h"
#include "core/db/serial_worker.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>

namespace corvella {

// A slice of a user's cached notes, newest first. `scanned` counts the stored rows the slice went over, the
// unreadable ones included, so the next slice starts at offset + scanned; fewer than asked means the end.
struct CachedNoteRows
{
    QList<QJsonObject> rows;
    int scanned = 0;
};

// The app's one SQLite database (file corvella_cache.db in the given folder): cached note rows and keyed JSON
// cache entries here, the outbox of offline changes (outbox()) and dropped edits (droppedEdits()) in tables
// of their own. The file format is shared with other
// builds of the app, so tables, columns and the schema version are fixed.
//
// Every operation is a coroutine that runs its statements on the database's own worker thread, one operation
// at a time in call order, so bulk writes never stall the event loop. The connection is opened by the first
// operation and kept. Operations never throw: they log "[LocalCache] <operation> failed: <error>" and give
// their empty result. The one exception is CacheOutbox::enqueueOp, whose failure reaches the caller so that a
// change that could not be queued is never reported as saved.
class LocalCacheDb : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSchemaVersion = 7;
    static constexpr const char *kFileName = "corvella_cache.db";

    explicit LocalCacheDb(QString folder, QObject *parent = nullptr);
    ~LocalCacheDb() override;

    QString path() const { return m_path; }
    // The app's data folder on this platform.
    static QString defaultFolder();

    // A failed write is logged and swallowed.
    QCoro::Task<> putEntry(QString key, QJsonValue value);
    // The same write for a caller that tells the user when it did not land: a failure reaches it.
    QCoro::Task<> putEntryChecked(QString key, QJsonValue value);
    QCoro::Task<std::optional<QJsonValue>> getEntry(QString key);
    QCoro::Task<> removeEntry(QString key);

    QCoro::Task<> upsertNotes(QJsonArray notes);
    // Deletes the user's cached notes except those in keepIds (all of them when keepIds is empty), then
    // writes the given notes; one transaction.
    QCoro::Task<> replaceAllNotes(QString userId, QJsonArray notes, QSet<QString> keepIds);
    QCoro::Task<QList<QJsonObject>> notesForUser(QString userId);
    // The folder of each of the user's cached notes (none where it has no folder id, or an empty one), read from
    // the rows' folder index alone: counting notes per folder needs nothing else, and reading thousands of notes
    // for it would take longer than a frame. Damaged copies are left out, as notesForUser leaves them out.
    QCoro::Task<QList<std::optional<QString>>> noteFolderIdsForUser(QString userId);
    // The same notes counted by folder, the unfiled ones under "": read from the counts the cache keeps beside
    // the notes as it writes them, a row a folder.
    QCoro::Task<QHash<QString, int>> noteCountsByFolderForUser(QString userId);
    // At most `limit` stored rows of the user's notes, newest first, after skipping `offset` of them.
    QCoro::Task<CachedNoteRows> notesForUserPage(QString userId, int limit, int offset = 0);
    QCoro::Task<std::optional<QJsonObject>> getNoteRaw(QString noteId);
    QCoro::Task<> deleteNote(QString noteId);
    // Ids of the user's cached notes that may hold every given lower-case term of three or more characters in
    // their lower-cased title, summary, refined text or original text: every note that does is among them.
    // Shorter terms are left out, as the word index cannot decide them. None when no term is left, when the
    // terms are so common that the index would narrow little, or when it could not be read: then any note
    // may match.
    QCoro::Task<std::optional<QStringList>> noteIdsHoldingTerms(QString userId, QStringList terms);

    // The outbox of offline changes and the edits dropped on replay, on this database's connection and
    // worker.
    CacheOutbox &outbox() { return m_outbox; }
    DroppedEditsTable &droppedEdits() { return m_droppedEdits; }

    // Empties cached_notes, cache_entries and outbox, in that order; dropped edits stay.
    QCoro::Task<> clearAll();

private:
    QString m_path;
    std::shared_ptr<LocalCacheConnection> m_connection;
    // Destroyed first (the destructor stops it), so every job already given finishes before the connection
    // goes.
    std::unique_ptr<SerialWorker> m_worker;
    CacheOutbox m_outbox;
    DroppedEditsTable m_droppedEdits;
};

// The database in the app's data folder, one for the life of the app.
inline const Provider<LocalCacheDb> localCacheDbProvider{"localCacheDbProvider", [](ProviderScope &) {
    return std::make_unique<LocalCacheDb>(LocalCacheDb::defaultFolder());
}};

} // namespace corvella
