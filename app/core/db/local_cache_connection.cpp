#include "core/db/local_cache_connection.h"

#include "core/db/cache_schema.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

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

QString cacheErrorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void logCacheFailure(const QString &operation, const std::exception &error)
{
    logLine(kLocalCacheLogTag, operation + QStringLiteral(" failed: ") + cacheErrorText(error));
}

QByteArray encodeCacheValue(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue decodeCacheValue(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    if (error.error != QJsonParseError::NoError)
        throw LocalCacheError(("invalid JSON: " + error.errorString()).toStdString());
    const QJsonArray items = document.array();
    if (items.size() != 1)
        throw LocalCacheError("invalid JSON: not one value");
    return items.first();
}

QJsonObject decodeCacheObject(const QByteArray &text)
{
    const QJsonValue value = decodeCacheValue(text);
    if (!value.isObject())
        throw LocalCacheError("payload is not a JSON object");
    return value.toObject();
}

SqliteConnection &LocalCacheDb::Connection::open()
{
    if (db)
        return *db;
    if (!QDir().mkpath(folder))
        throw LocalCacheError(("cannot create folder " + folder).toStdString());
    makeOwnerOnly(folder, kOwnerFolder);
    // Create the file owner-only before SQLite opens it, so it is never readable by others, not even for a
    // moment; SQLite gives its journal the same permissions.
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::ReadWrite | QIODevice::NewOnly, kOwnerFile) && !file.exists())
        throw LocalCacheError(("cannot create " + path + ": " + file.errorString()).toStdString());
    file.close();
    makeOwnerOnly(path, kOwnerFile);
    auto connection = std::make_unique<SqliteConnection>(path);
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
    db = std::move(connection);
    return *db;
}

} // namespace corvella
