#pragma once

#include "core/db/serial_worker.h"
#include "providers/provider.h"
#include "providers/provider_scope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>

namespace corvella {

// One queued offline change, as the outbox drainer reads it.
struct OutboxOp
{
    qint64 seq = 0;
    QString entity;
    QString op;
    QString noteId;
    QJsonObject payload;
    qint64 attempts = 0;
};

// What the outbox drainer does with a queued row once its replay has ended: the writes that belong to it,
// made together by LocalCacheDb::settleOp.
struct OutboxSettlement
{
    qint64 seq = 0;
    // Remove the row (replayed, or rejected for good); otherwise keep it and count one more attempt.
    bool remove = true;
    // Later queued rows whose payload the replay moved forward: their seq and new payload, in queue order.
    QList<std::pair<qint64, QJsonObject>> rewrites;
    // Note rows the replay read back from the server, in the order it read them, for the cache.
    QJsonArray notes;
};

// An offline edit that could not be applied on replay; kept so the user can copy the text.
struct DroppedEdit
{
    qint64 seq = 0;
    QString userId;
    QString noteId;
    QString section;
    QString text;
    QString reason;
    qint64 createdAt = 0;
};

// A slice of a user's cached notes, newest first. `scanned` counts the stored rows the slice went over, the
// unreadable ones included, so the next slice starts at offset + scanned; fewer than asked means the end.
struct CachedNoteRows
{
    QList<QJsonObject> rows;
    int scanned = 0;
};

// The app's one SQLite database (file corvella_cache.db in the given folder): cached note rows, keyed JSON
// cache entries, the outbox of offline changes and dropped edits. The file format is shared with other
// builds of the app, so tables, columns and the schema version are fixed.
//
// Every operation is a coroutine that runs its statements on the database's own worker thread, one operation
// at a time in call order, so bulk writes never stall the event loop. The connection is opened by the first
// operation and kept. Operations never throw: they log "[LocalCache] <operation> failed: <error>" and give
// their empty result. The one exception is enqueueOp, whose failure reaches the caller so that a change that
// could not be queued is never reported as saved.
class LocalCacheDb : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSchemaVersion = 5;
    static constexpr const char *kFileName = "corvella_cache.db";

    explicit LocalCacheDb(QString folder, QObject *parent = nullptr);
    ~LocalCacheDb() override;

    QString path() const { return m_path; }
    // The app's data folder on this platform.
    static QString defaultFolder();

    QCoro::Task<> putEntry(QString key, QJsonValue value);
    QCoro::Task<std::optional<QJsonValue>> getEntry(QString key);
    QCoro::Task<> removeEntry(QString key);

    QCoro::Task<> upsertNotes(QJsonArray notes);
    // Deletes the user's cached notes except those in keepIds (all of them when keepIds is empty), then
    // writes the given notes; one transaction.
    QCoro::Task<> replaceAllNotes(QString userId, QJsonArray notes, QSet<QString> keepIds);
    QCoro::Task<QList<QJsonObject>> notesForUser(QString userId);
    // The folder of each of the user's cached notes (none where it has no folder id), read straight from the
    // stored rows: counting notes per folder needs nothing else, and making thousands of notes for it would
    // hold the whole library in memory at once. Damaged copies are left out, as notesForUser leaves them out.
    QCoro::Task<QList<std::optional<QString>>> noteFolderIdsForUser(QString userId);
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

    // Appends an outbox row and gives its seq. Throws LocalCacheError when the row could not be written.
    QCoro::Task<qint64> enqueueOp(QString noteId, QString op, QJsonObject payload, QString userId,
                                  QString entity = QStringLiteral("note"));
    QCoro::Task<QList<OutboxOp>> pendingOps(QString userId);
    QCoro::Task<> removeOp(qint64 seq);
    QCoro::Task<> bumpOpAttempts(qint64 seq);
    // Replaces the payload of a queued row, keeping its place in the queue (the drainer moves the base of a
    // later update forward after applying an earlier one). True when the row existed and was rewritten.
    QCoro::Task<bool> rewriteOpPayload(qint64 seq, QJsonObject payload);
    // Makes the writes that settle a replayed row in one transaction, so that they reach the disk together in
    // one sync: the note rows as upsertNotes writes them, the rewrites as rewriteOpPayload makes them, then the
    // row removed or its attempt counted. Should that transaction fail, each write is tried again on its own,
    // in that order, as the separate operations would make it.
    QCoro::Task<> settleOp(OutboxSettlement settlement);
    QCoro::Task<int> pendingOpCount(QString userId);
    QCoro::Task<QSet<QString>> pendingNoteIds(QString userId);

    QCoro::Task<> recordDroppedEdit(QString noteId, QString section, QString text, QString userId);
    QCoro::Task<QList<DroppedEdit>> droppedEdits(QString noteId, QString userId);
    QCoro::Task<> clearDroppedEdit(qint64 seq);

    // Empties cached_notes, cache_entries and outbox, in that order; dropped edits stay.
    QCoro::Task<> clearAll();

    struct Connection;

private:
    QString m_path;
    std::shared_ptr<Connection> m_connection;
    // Declared last: destroyed first, so every job already given finishes before the connection goes.
    std::unique_ptr<SerialWorker> m_worker;
};

// The database in the app's data folder, one for the life of the app.
inline const Provider<LocalCacheDb> localCacheDbProvider{"localCacheDbProvider", [](ProviderScope &) {
    return std::make_unique<LocalCacheDb>(LocalCacheDb::defaultFolder());
}};

} // namespace corvella
