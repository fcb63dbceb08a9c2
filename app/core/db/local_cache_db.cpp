/*
 * Gives coroutine access to the cached notes, the key-value entries and the search index of one
 * SQLite file. An operation packs its arguments by value into a job, hands it to the single worker
 * through onWorker and awaits the result, so the SQL runs off the caller's thread on a connection
 * that is opened on first use. The outbox and the dropped edits go through the same worker and
 * connection. Note writes change the rows and the search index in one transaction. Apart from
 * putEntryChecked, operations log a failure and return an empty result, which looks the same as
 * having no data.
 */
#include "core/db/local_cache_db.h"

#include "app_folders/app_folders.h"
#include "core/db/cache_values.h"
#include "core/db/cached_note_writes.h"
#include "core/db/note_folder_counts.h"
#include "core/db/note_search_index.h"
#include "logging/log.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QStandardPaths>

#include <algorithm>

#include <qcoro/qcorofuture.h>

namespace corvella {

namespace {

// The user's cached notes, newest first (ties by id, descending); a negative limit reads them all.
CachedNoteRows readNotesOfUser(SqliteConnection &db, const QString &userId, int limit, int offset)
{
    CachedNoteRows result;
    auto query = db.prepare("SELECT id, payload FROM cached_notes WHERE user_id = ? "
                            "ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?");
    query.bind(1, userId).bind(2, qint64(limit)).bind(3, qint64(offset));
    while (query.step()) {
        // Counted before decoding, so damaged rows are included. If 2 of 50 rows read are damaged,
        // scanned is 50 and rows holds 48; an offset moved on by scanned lands on the next unread
        // row, while one moved on by the size of rows would read two rows again.
        ++result.scanned;
        // One damaged copy must not hide the user's other cached notes.
        try {
            result.rows.append(decodeCacheObject(query.bytes(1)));
        } catch (const LocalCacheError &error) {
            logLine(kLocalCacheLogTag, QStringLiteral("notesForUser skipped note ") + query.text(0)
                                           + QStringLiteral(": ") + cacheErrorText(error));
        }
    }
    return result;
}

} // namespace

// Nothing is opened here: the connection only remembers its paths until the first job runs. The
// outbox and the dropped edits table keep a reference to the worker and a share of the connection.
LocalCacheDb::LocalCacheDb(QString folder, QObject *parent)
    : QObject(parent)
    , m_path(folder + QLatin1Char('/') + QLatin1String(kFileName))
    , m_connection(std::make_shared<LocalCacheConnection>(folder, m_path))
    , m_worker(std::make_unique<SerialWorker>())
    , m_outbox(*m_worker, m_connection)
    , m_droppedEdits(*m_worker, m_connection)
{
}

LocalCacheDb::~LocalCacheDb()
{
    // The worker goes first, while the connection and the two tables still exist. The tables refer
    // to it directly, so none of their operations may be started from here on.
    m_worker.reset();
}

QString LocalCacheDb::defaultFolder()
{
    try {
        return AppFolders::standard().dataFolder();
    } catch (const AppFolderError &error) {
        // The database's first operation reports the same failure when it cannot make the folder either.
        logLine(kLocalCacheLogTag, QStringLiteral("data folder unavailable: ") + cacheErrorText(error));
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
}

QCoro::Task<> LocalCacheDb::putEntry(QString key, QJsonValue value)
{
    try {
        // The task is kept in a local before it is awaited, for the reason given at onWorker.
        QCoro::Task<> writing = putEntryChecked(key, value);
        co_await std::move(writing);
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("putEntry(") + key + QLatin1Char(')'), error);
    }
}

// Makes the write behind putEntry but lets a failure through, for callers that must know whether
// the value was stored.
QCoro::Task<> LocalCacheDb::putEntryChecked(QString key, QJsonValue value)
{
    auto job = onWorker(*m_worker, m_connection, [key, value](SqliteConnection &db) {
        db.prepare("INSERT OR REPLACE INTO cache_entries(key, payload) VALUES(?, ?)")
            .bind(1, key)
            .bind(2, encodeCacheValue(value))
            .run();
    });
    co_await job;
}

QCoro::Task<std::optional<QJsonValue>> LocalCacheDb::getEntry(QString key)
{
    try {
        // The return type is spelled out because the two returns have different types, which a
        // lambda cannot deduce.
        auto job = onWorker(*m_worker, m_connection, [key](SqliteConnection &db) -> std::optional<QJsonValue> {
            auto query = db.prepare("SELECT payload FROM cache_entries WHERE key = ? LIMIT 1");
            query.bind(1, key);
            if (!query.step())
                return std::nullopt;
            return decodeCacheValue(query.bytes(0));
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("getEntry(") + key + QLatin1Char(')'), error);
    }
    // Given after a failed read or an undecodable payload, just as for an absent key. A stored
    // JSON null is different: it comes back as an optional that holds a null value.
    co_return std::nullopt;
}

QCoro::Task<> LocalCacheDb::removeEntry(QString key)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [key](SqliteConnection &db) {
            db.prepare("DELETE FROM cache_entries WHERE key = ?").bind(1, key).run();
        });
        co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("removeEntry(") + key + QLatin1Char(')'), error);
    }
}

QCoro::Task<> LocalCacheDb::upsertNotes(QJsonArray notes)
{
    co_await upsertCachedNotes(*m_worker, m_connection, std::move(notes));
}

QCoro::Task<> LocalCacheDb::replaceAllNotes(QString userId, QJsonArray notes, QSet<QString> keepIds)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId, notes, keepIds](SqliteConnection &db) {
            // The keep set travels as one bound JSON array, so no SQL is built from ids.
            QJsonArray keep;
            for (const QString &id : keepIds)
                keep.append(id);
            SqliteConnection::Transaction transaction(db);
            // Deletes first, then writes the new rows. With A, B and C cached, B in the keep set
            // and A in the new notes, A and C are deleted, B stays and A is inserted again. An
            // empty keep set excludes nothing, so all the user's rows go, and an empty list of
            // notes still carries out the delete.
            db.prepare("DELETE FROM cached_notes WHERE user_id = ? AND id NOT IN (SELECT value FROM json_each(?))")
                .bind(1, userId)
                .bind(2, QJsonDocument(keep).toJson(QJsonDocument::Compact))
                .run();
            insertNotes(db, notes);
            // After the inserts, so that a note written back unchanged keeps its index row as it is.
            unindexMissingNotes(db, userId);
            transaction.commit();
        });
        co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("replaceAllNotes"), error);
    }
}

QCoro::Task<QList<QJsonObject>> LocalCacheDb::notesForUser(QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId](SqliteConnection &db) {
            return readNotesOfUser(db, userId, -1, 0).rows;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("notesForUser"), error);
    }
    co_return QList<QJsonObject>{};
}

QCoro::Task<QList<std::optional<QString>>> LocalCacheDb::noteFolderIdsForUser(QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId](SqliteConnection &db) {
            QList<std::optional<QString>> ids;
            // From the folder index alone: no note is read. Damaged rows (no key) are left out, as reading the
            // notes leaves them out.
            auto query = db.prepare("SELECT folder_key FROM cached_notes WHERE user_id = ? AND folder_key IS NOT NULL");
            query.bind(1, userId);
            while (query.step()) {
                const QString key = query.text(0);
                // An empty key means unfiled and becomes nullopt. There is one element per note,
                // in no set order: two notes in folder f and one unfiled give f twice and nullopt
                // once.
                ids.append(key.isEmpty() ? std::nullopt : std::optional<QString>(key));
            }
            return ids;
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("noteFolderIdsForUser"), error);
    }
    co_return QList<std::optional<QString>>{};
}

QCoro::Task<QHash<QString, int>> LocalCacheDb::noteCountsByFolderForUser(QString userId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [userId](SqliteConnection &db) {
            return noteFolderCounts(db, userId);
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("noteCountsByFolderForUser"), error);
    }
    // An empty map also stands for a failed read, not only for a user without cached notes.
    co_return QHash<QString, int>{};
}

QCoro::Task<CachedNoteRows> LocalCacheDb::notesForUserPage(QString userId, int limit, int offset)
{
    // A negative limit must not get through, because SQLite takes it as no limit and would read
    // all the user's notes as one page.
    if (limit <= 0)
        co_return CachedNoteRows{};
    try {
        auto job = onWorker(*m_worker, m_connection, [userId, limit, offset](SqliteConnection &db) {
            return readNotesOfUser(db, userId, limit, std::max(0, offset));
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("notesForUserPage"), error);
    }
    co_return CachedNoteRows{};
}

QCoro::Task<std::optional<QJsonObject>> LocalCacheDb::getNoteRaw(QString noteId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [noteId](SqliteConnection &db) -> std::optional<QJsonObject> {
            auto query = db.prepare("SELECT payload FROM cached_notes WHERE id = ? LIMIT 1");
            query.bind(1, noteId);
            if (!query.step())
                return std::nullopt;
            // Unlike the list reads, which skip a damaged payload, this throws on one; the catch
            // below logs it and the caller gets nullopt.
            return decodeCacheObject(query.bytes(0));
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("getNoteRaw"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<> LocalCacheDb::deleteNote(QString noteId)
{
    try {
        auto job = onWorker(*m_worker, m_connection, [noteId](SqliteConnection &db) {
            // Row and index entry go together, so a failure between the two statements leaves both
            // in place and search does not lose a note that is still cached.
            SqliteConnection::Transaction transaction(db);
            db.prepare("DELETE FROM cached_notes WHERE id = ?").bind(1, noteId).run();
            unindexNote(db, noteId);
            transaction.commit();
        });
        co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("deleteNote"), error);
    }
}

QCoro::Task<std::optional<QStringList>> LocalCacheDb::noteIdsHoldingTerms(QString userId, QStringList terms)
{
    // Only the terms the index covers are looked up. With one covered and one uncovered term, the
    // ids are those found for the covered one alone, so the caller still has to check the notes
    // for the other.
    QStringList covered;
    for (const QString &term : std::as_const(terms)) {
        if (noteSearchIndexCovers(term))
            covered.append(term);
    }
    // Here nullopt means that the index cannot answer, not that no note matches; a failed lookup
    // gives the same.
    if (covered.isEmpty())
        co_return std::nullopt;
    try {
        auto job = onWorker(*m_worker, m_connection, [userId, covered](SqliteConnection &db) {
            return noteIdsHoldingAll(db, userId, covered);
        });
        co_return co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("noteIdsHoldingTerms"), error);
    }
    co_return std::nullopt;
}

QCoro::Task<> LocalCacheDb::clearAll()
{
    try {
        // The notes and their index are emptied in one transaction, and then the entries and the
        // outbox are each committed on their own. A failure on the way keeps what was already
        // cleared and leaves the later tables as they were.
        auto job = onWorker(*m_worker, m_connection, [](SqliteConnection &db) {
            {
                SqliteConnection::Transaction transaction(db);
                db.exec("DELETE FROM cached_notes");
                clearNoteSearchIndex(db);
                transaction.commit();
            }
            db.exec("DELETE FROM cache_entries");
            db.exec("DELETE FROM outbox");
        });
        co_await job;
    } catch (const std::exception &error) {
        logCacheFailure(QStringLiteral("clearAll"), error);
    }
}

} // namespace corvella
