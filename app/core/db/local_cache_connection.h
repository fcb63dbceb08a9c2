#pragma once

#include "core/db/serial_worker.h"
#include "core/db/sqlite_connection.h"

#include <QString>

#include <memory>

namespace corvella {

// The connection to the local cache database that its worker thread opens and keeps. Shared by the tables
// of the database (LocalCacheDb, CacheOutbox, DroppedEditsTable), which reach it only through onWorker.
class LocalCacheConnection
{
public:
    LocalCacheConnection(QString folder, QString path);

    const QString &path() const { return m_path; }

    // Worker thread only. Opens the file on first use; a failed open is tried again by the next operation.
    SqliteConnection &open();

private:
    QString m_folder;
    QString m_path;
    std::unique_ptr<SqliteConnection> m_db;
};

// Runs the job on the worker thread with the open connection; the caller co_awaits the returned call once.
// Callers keep the returned call in a local and co_await that: GCC 12 destroys some temporaries of a
// co_await expression twice (a lambda with captures among them), which corrupts their captured strings.
template<class F>
auto onWorker(SerialWorker &worker, const std::shared_ptr<LocalCacheConnection> &connection, F job)
{
    return worker.call([connection, job = std::move(job)]() mutable { return job(connection->open()); });
}

} // namespace corvella
