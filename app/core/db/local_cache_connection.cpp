#include "core/db/local_cache_connection.h"

#include "core/db/cache_schema.h"

#include <QDir>
#include <QFile>

namespace corvella {

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;

void makeOwnerOnly(const QString &path, QFileDevice::Permissions permissions)
{
    if (!QFile::setPermissions(path, permissions))
        throw LocalCacheError(("cannot restrict permissions of " + path).toStdString());
}

} // namespace

LocalCacheConnection::LocalCacheConnection(QString folder, QString path)
    : m_folder(std::move(folder))
    , m_path(std::move(path))
{
}

SqliteConnection &LocalCacheConnection::open()
{
    if (m_db)
        return *m_db;
    if (!QDir().mkpath(m_folder))
        throw LocalCacheError(("cannot create folder " + m_folder).toStdString());
    makeOwnerOnly(m_folder, kOwnerFolder);
    // Create the file owner-only before SQLite opens it, so it is never readable by others, not even for a
    // moment; SQLite gives its journal the same permissions.
    QFile file(m_path);
    if (!file.exists() && !file.open(QIODevice::ReadWrite | QIODevice::NewOnly, kOwnerFile) && !file.exists())
        throw LocalCacheError(("cannot create " + m_path + ": " + file.errorString()).toStdString());
    file.close();
    makeOwnerOnly(m_path, kOwnerFile);
    auto connection = std::make_unique<SqliteConnection>(m_path);
    // A write-ahead log makes each commit one append instead of a rollback journal written, synced and
    // deleted: the outbox drainer commits once per replayed change. Every commit is still synced, so an
    // edit queued offline survives a power loss as well as a crash of the app.
    connection->exec("PRAGMA journal_mode = WAL");
    connection->exec("PRAGMA synchronous = FULL");
    // A smaller page cache than SQLite's 2 MB: the file is in the system's own cache, and the reads that go
    // past a few pages are scans of every cached note (the folder counts at start, the search index), which
    // read each page once and would leave the cache full of pages that nothing reads again.
    connection->exec("PRAGMA cache_size = -512");
    ensureCacheSchema(*connection);
    m_db = std::move(connection);
    return *m_db;
}

} // namespace corvella
