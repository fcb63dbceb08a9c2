#pragma once

// What the sources of LocalCacheDb share: the connection its worker thread opens, the way a job reaches that
// thread, the JSON form of stored payloads and the failure log line. Not for use outside them.

#include "core/db/local_cache_db.h"
#include "core/db/sqlite_connection.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <exception>
#include <memory>

namespace corvella {

inline const QString kLocalCacheLogTag = QStringLiteral("LocalCache");

QString cacheErrorText(const std::exception &error);
// Logs "[LocalCache] <operation> failed: <error>".
void logCacheFailure(const QString &operation, const std::exception &error);

// JSON text of any JSON value, scalars included (a document can only hold an object or an array).
QByteArray encodeCacheValue(const QJsonValue &value);
// The JSON value of a stored payload. Throws LocalCacheError when it is not exactly one JSON value.
QJsonValue decodeCacheValue(const QByteArray &text);
// The same, for payloads that must be objects.
QJsonObject decodeCacheObject(const QByteArray &text);

// Writes note rows to cached_notes and the word index, as upsertNotes does; inside the caller's transaction.
void insertNotes(SqliteConnection &db, const QJsonArray &notes);

struct LocalCacheDb::Connection
{
    QString folder;
    QString path;
    std::unique_ptr<SqliteConnection> db;

    // Worker thread only. Opens the file on first use; a failed open is tried again by the next operation.
    SqliteConnection &open();
};

// Runs the job on the worker thread with the open connection.
// Callers keep the returned future in a local and co_await that: GCC 12 destroys some temporaries of a
// co_await expression twice (a lambda with captures among them), which corrupts their captured strings.
template<class F>
auto onWorker(SerialWorker &worker, const std::shared_ptr<LocalCacheDb::Connection> &connection, F job)
{
    return worker.run([connection, job = std::move(job)]() mutable { return job(connection->open()); });
}

} // namespace corvella
