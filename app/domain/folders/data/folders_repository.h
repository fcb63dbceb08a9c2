#pragma once

#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/sync/offline_writer.h"
#include "domain/folders/models/folder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace corvella {

class BackendClient;

// A folder change the backend refused for good, such as renaming a folder it no longer has.
class FoldersRepositoryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The app's one way to the backend table "folders", and the bulk move of notes between folders. The user's
// folder rows are mirrored into the cache entry "folders_<user id>", and every change into that entry and
// into the cached note rows. A create, update or delete that fails for want of a connection is applied to
// the cache, queued in the outbox (entity "folder") for the drainer and answered as if it had succeeded; any
// other failure reaches the caller with the cache untouched.
class FoldersRepository : public QObject
{
    Q_OBJECT
public:
    // Notes per request when moving them.
    static constexpr int kMoveSlice = 100;
    // Rows per request when listing the notes' folder ids.
    static constexpr int kFolderIdsPage = 1000;

    // None of the client, the cache and the writer is owned; all must outlive the repository.
    FoldersRepository(BackendClient *client, LocalCacheDb *cache, OfflineWriter *writer, QObject *parent = nullptr);
    ~FoldersRepository() override;

    static QString cacheKey(const QString &userId) { return QStringLiteral("folders_") + userId; }

    // Every folder row, by sort order then creation time; replaces the cache entry.
    QCoro::Task<QList<QJsonObject>> fetchAll();
    QCoro::Task<Folder> create(QString name, std::optional<QString> color, std::optional<QString> icon, int sortOrder,
                               QString userId);
    QCoro::Task<Folder> update(QString id, QJsonObject changes);
    // Saves each folder's sort order, all at once; the first failure is raised once all have finished.
    QCoro::Task<> reorder(QList<Folder> folders);
    QCoro::Task<> remove(QString id);
    // Files the notes in the target folder (none: unfiled), 100 notes per request, one request after another.
    // No offline path: every failure is raised.
    QCoro::Task<> moveNotes(QStringList noteIds, std::optional<QString> target);
    // The folder id of every note on the backend, in note id order.
    QCoro::Task<QList<std::optional<QString>>> fetchNoteFolderIds();
    // The folder id of every cached note of the signed-in user.
    QCoro::Task<QList<std::optional<QString>>> cachedNoteFolderIds();
    // The cached notes of the signed-in user counted by folder (not exact: counted on this device).
    QCoro::Task<FolderCounts> cachedFolderCounts();

    // The cached folder rows, none when the entry is missing or not an array.
    QCoro::Task<std::optional<QJsonArray>> cachedRows();

private:
    // Inserts the folder row and puts the stored row in the cache entry; gives the stored row.
    QCoro::Task<QJsonObject> insertOnServer(QJsonObject row);
    // The row the backend stored; none when the update was queued offline instead.
    QCoro::Task<std::optional<QJsonObject>> updateBackend(QString id, QJsonObject changes);
    // One read, change and write of the cache entry; sorted by sort order. Nothing is written without an entry.
    QCoro::Task<> patchCache(std::function<void(QJsonArray &)> change);
    QCoro::Task<> patchCachedNotes(std::function<bool(QJsonObject &)> change);

    BackendClient *m_client;
    LocalCacheDb *m_cache;
    OfflineWriter *m_writer;
};

// The one repository, over the app's backend client, cache database and offline writer.
inline const Provider<FoldersRepository> foldersRepositoryProvider{"foldersRepositoryProvider", [](ProviderScope &scope) {
    return std::make_unique<FoldersRepository>(&scope.read(supabaseClientProvider), &scope.read(localCacheDbProvider),
                                               &scope.read(offlineWriterProvider));
}};

} // namespace corvella
