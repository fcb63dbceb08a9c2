/*
 * Reads and writes folders on the backend and keeps two local copies in step: the cached list of
 * folder rows and the folder id in each cached note. Create, update and delete go through the
 * offline writer with two halves, one that sends the change and one that queues it. Cache patches
 * mostly follow the finished write, whichever half ran, so a write that raises leaves the cache
 * alone. Coroutines here can outlive the repository, so they copy the pointers they need or check
 * a QPointer after each wait before touching members again.
 */
#include "domain/folders/data/folders_repository.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/models/timestamp.h"
#include "core/sync/pending_text_notes.h"
#include "core/utils/text_utils.h"
#include "domain/folders/data/folders_outbox.h"
#include "logging/log.h"

#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("FoldersRepo");
const QString kTable = QStringLiteral("folders");

QString nowIso()
{
    return Timestamp::now().toIsoString();
}

// Lays the changes over a copy of the row: a changed key wins, the others stay. {name: "A",
// sort_order: 2} with {sort_order: 5} gives {name: "A", sort_order: 5}.
QJsonObject merged(QJsonObject row, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// No text becomes an explicit JSON null, so the key is still sent and the column is cleared. An
// empty string stays an empty string.
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// A missing, null or non-numeric order counts as 0, so such a row sorts among the zeros.
int sortOrderOf(const QJsonValue &row)
{
    const QJsonValue value = row.toObject().value(QStringLiteral("sort_order"));
    return value.isDouble() ? int(value.toDouble()) : 0;
}

// The sort is stable: rows of equal order keep their places, which preserves the creation order
// that fetchAll asked for as second key. Orders 2, 0, 2 become 0, then the first 2, then the
// second.
void sortRows(QJsonArray &rows)
{
    QList<QJsonValue> list(rows.begin(), rows.end());
    std::stable_sort(list.begin(), list.end(), [](const QJsonValue &a, const QJsonValue &b) { return sortOrderOf(a) < sortOrderOf(b); });
    rows = QJsonArray();
    for (const QJsonValue &row : list)
        rows.append(row);
}

// Overwrites the row in place and adds nothing when the id is absent, so a caller can't bring back
// a folder that has left the cache meanwhile.
void replaceRow(QJsonArray &rows, const QString &id, const QJsonObject &row)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(QStringLiteral("id")).toString() == id)
            rows[i] = row;
    }
}

void removeRow(QJsonArray &rows, const QString &id)
{
    // Runs from the end, since removing a row shifts the later ones down and a forward loop would
    // skip the next row.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (rows.at(i).toObject().value(QStringLiteral("id")).toString() == id)
            rows.removeAt(i);
    }
}

std::optional<QJsonObject> findRow(const QJsonArray &rows, const QString &id)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value(QStringLiteral("id")).toString() == id)
            return row.toObject();
    }
    return std::nullopt;
}

// Null, missing and non-text values all mean unfiled and give none.
std::optional<QString> folderIdOf(const QJsonObject &row)
{
    const QJsonValue value = row.value(QStringLiteral("folder_id"));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The halves of the writes that the offline writer runs. Free functions over what they were given: the
// repository may go while they run.

QCoro::Task<std::optional<QJsonObject>> sendUpdate(PostgrestQuery update, QString id)
{
    const PostgrestResponse response = co_await update.execute();
    // The query asks for at most one row, so an answer that is not an object means that no folder
    // matched the id. Without the throw, an update of a deleted folder would pass as saved.
    if (!response.data.isObject())
        throw FoldersRepositoryError(QStringLiteral("Folder %1 no longer exists").arg(id).toStdString());
    co_return response.data.toObject();
}

QCoro::Task<> sendRemove(PostgrestQuery remove)
{
    // The answer is not looked at, so a delete that matches no row counts as done.
    co_await remove.execute();
}

// A folder created on this device: added to the cache entry (made when there is none) and queued.
QCoro::Task<KeptOffline<QJsonObject>> keepCreated(LocalCacheDb *cache, QJsonObject row, OfflineWrite offline)
{
    const QString id = row.value(QStringLiteral("id")).toString();
    const QString key = FoldersRepository::cacheKey(offline.userId());
    // Only the cached copy gets a creation time from this device's clock. The queued row goes out
    // without one.
    QJsonObject local = row;
    local.insert(QStringLiteral("created_at"), nowIso());
    // The cache is a convenience here and the queue is what carries the folder to the backend, so
    // a cache failure is logged and the queueing below still runs.
    try {
        const std::optional<QJsonValue> entry = co_await cache->getEntry(key);
        QJsonArray rows = entry && entry->isArray() ? entry->toArray() : QJsonArray();
        rows.append(local);
        co_await cache->putEntry(key, rows);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("cache seed failed: ") + safeErrorText(error));
    }
    // Outside the try block on purpose of order: a failure to queue leaves this coroutine as an
    // exception, and the create is not answered as kept.
    co_await offline.enqueue(id, QStringLiteral("upsert"), row, kFolderOutboxEntity);
    co_return KeptOffline<QJsonObject>{local, QStringLiteral("offline create queued ") + id};
}

// Queued only: the caller lays the changes over the cached row.
QCoro::Task<KeptOffline<std::optional<QJsonObject>>> keepUpdated(QString id, QJsonObject changes, OfflineWrite offline)
{
    // Only the changed fields are queued, not the whole row. The empty result tells update() and
    // reorder() that no stored row exists and that they must work from the cached one.
    co_await offline.enqueue(id, QStringLiteral("update"), changes, kFolderOutboxEntity);
    co_return KeptOffline<std::optional<QJsonObject>>{std::nullopt, QStringLiteral("offline update queued ") + id};
}

// Queued only: the caller drops the folder from the cache.
QCoro::Task<KeptOffline<void>> keepRemoved(QString id, OfflineWrite offline)
{
    co_await offline.enqueue(id, QStringLiteral("delete"), QJsonObject(), kFolderOutboxEntity);
    co_return KeptOffline<void>{QStringLiteral("offline delete queued ") + id};
}

} // namespace

FoldersRepository::FoldersRepository(BackendClient *client, LocalCacheDb *cache, OfflineWriter *writer, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cache(cache)
    , m_writer(writer)
{
}

FoldersRepository::~FoldersRepository() = default;

// Being signed out also gives none. An empty array is a real answer: the list was cached and holds
// no folders.
QCoro::Task<std::optional<QJsonArray>> FoldersRepository::cachedRows()
{
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return std::nullopt;
    const std::optional<QJsonValue> entry = co_await m_cache->getEntry(cacheKey(*user));
    if (!entry || !entry->isArray())
        co_return std::nullopt;
    co_return entry->toArray();
}

QCoro::Task<> FoldersRepository::patchCache(std::function<void(QJsonArray &)> change)
{
    // The user is read once, before the first wait, so that the read and the write below use the
    // same entry even if the session changes between them.
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return;
    LocalCacheDb *cache = m_cache;
    try {
        const std::optional<QJsonValue> entry = co_await cache->getEntry(cacheKey(*user));
        // A missing entry stays missing. Writing one from a single change would make a partial
        // list look like the user's whole list.
        if (!entry || !entry->isArray())
            co_return;
        QJsonArray rows = entry->toArray();
        change(rows);
        sortRows(rows);
        co_await cache->putEntry(cacheKey(*user), rows);
    } catch (const std::exception &error) {
        // The change itself is already stored or queued by now, so a failed patch is logged and
        // not raised to the caller.
        logLine(kTag, QStringLiteral("cache patch failed: ") + safeErrorText(error));
    }
}

// Runs the change over a copy of each cached note of the user. The change edits the row and
// returns true to have it saved; edits under a false return are dropped.
QCoro::Task<> FoldersRepository::patchCachedNotes(std::function<bool(QJsonObject &)> change)
{
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return;
    LocalCacheDb *cache = m_cache;
    try {
        const QList<QJsonObject> notes = co_await cache->notesForUser(*user);
        QJsonArray changed;
        for (QJsonObject row : notes) {
            if (change(row))
                changed.append(row);
        }
        // Changed rows are written in one call, and no write happens when nothing matched.
        if (!changed.isEmpty())
            co_await cache->upsertNotes(changed);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("note cache patch failed: ") + safeErrorText(error));
    }
}

QCoro::Task<QList<QJsonObject>> FoldersRepository::fetchAll()
{
    // User and cache are taken before the request. Rows that arrive after a change of user still
    // go to the entry of the user who was signed in at the start, and the repository is not
    // touched after the wait.
    const std::optional<QString> user = m_writer->signedInUserId();
    LocalCacheDb *cache = m_cache;
    const PostgrestResponse response = co_await m_client->from(kTable)
                                           .select()
                                           .order(QStringLiteral("sort_order"), OrderOptions{true, std::nullopt, {}})
                                           .order(QStringLiteral("created_at"), OrderOptions{true, std::nullopt, {}})
                                           .execute();
    const QJsonArray rows = response.rows();
    // Signed out, the rows are returned but not cached. An empty answer does replace the entry,
    // which clears folders deleted elsewhere.
    if (user)
        co_await cache->putEntry(cacheKey(*user), rows);
    QList<QJsonObject> list;
    for (const QJsonValue &row : rows)
        list.append(row.toObject());
    co_return list;
}

QCoro::Task<QJsonObject> FoldersRepository::insertOnServer(QJsonObject row)
{
    QPointer<FoldersRepository> self(this);
    const PostgrestResponse response = co_await m_client->from(kTable).insert(row).select().single().execute();
    const QJsonObject stored = response.data.toObject();
    // The folder is stored on the backend at this point, so the row is returned even if the
    // repository has gone; only the cache patch is skipped.
    if (self) {
        const QString id = row.value(QStringLiteral("id")).toString();
        std::function<void(QJsonArray &)> change = [id, stored](QJsonArray &rows) {
            // Removing the id before appending keeps one row per folder if the cache already holds
            // it. patchCache then sorts the appended row into place.
            removeRow(rows, id);
            rows.append(stored);
        };
        QCoro::Task<> patch = self->patchCache(std::move(change));
        co_await std::move(patch);
    }
    co_return stored;
}

QCoro::Task<Folder> FoldersRepository::create(QString name, std::optional<QString> color, std::optional<QString> icon, int sortOrder,
                                              QString userId)
{
    LocalCacheDb *cache = m_cache;
    // The id is made on this device, so the sent row, the queued row and the cached row all name
    // the same folder without waiting for the backend. Color and icon are present even when unset,
    // as null.
    const QJsonObject row{
        {QStringLiteral("id"), uuidV4()},
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("color"), textOrNull(color)},
        {QStringLiteral("icon"), textOrNull(icon)},
        {QStringLiteral("sort_order"), sortOrder},
    };
    // The functions and the task are named: GCC mishandles temporaries like them inside a co_await expression.
    OfflineWriter::Send<QJsonObject> send = [this, row] { return insertOnServer(row); };
    // Captures the cache and the row but not the repository, so queueing does not depend on the
    // repository still being there.
    OfflineWriter::Keep<QJsonObject> keep = [cache, row](OfflineWrite offline) { return keepCreated(cache, row, offline); };
    QCoro::Task<QJsonObject> writing = m_writer->write<QJsonObject>(this, kTag, std::move(send), std::move(keep));
    const QJsonObject stored = co_await std::move(writing);
    co_return Folder::fromJson(stored);
}

// Sends or queues one update and leaves the cache to the caller. That lets reorder() start many of
// these and patch the cache once at the end.
QCoro::Task<std::optional<QJsonObject>> FoldersRepository::updateBackend(QString id, QJsonObject changes)
{
    const PostgrestQuery update = m_client->from(kTable).update(changes).eq(QStringLiteral("id"), id).select().maybeSingle();
    OfflineWriter::Send<std::optional<QJsonObject>> send = [update, id] { return sendUpdate(update, id); };
    OfflineWriter::Keep<std::optional<QJsonObject>> keep = [id, changes](OfflineWrite offline) { return keepUpdated(id, changes, offline); };
    QCoro::Task<std::optional<QJsonObject>> writing = m_writer->write<std::optional<QJsonObject>>(this, kTag, std::move(send), std::move(keep));
    std::optional<QJsonObject> row = co_await std::move(writing);
    co_return row;
}

// Answers from the best row at hand: the stored row, else the cached row with the changes laid
// over it, else a row made of the changes alone.
QCoro::Task<Folder> FoldersRepository::update(QString id, QJsonObject changes)
{
    QPointer<FoldersRepository> self(this);
    const std::optional<QJsonObject> updated = co_await updateBackend(id, changes);
    if (updated) {
        const QJsonObject stored = *updated;
        if (self) {
            std::function<void(QJsonArray &)> change = [id, stored](QJsonArray &rows) { replaceRow(rows, id, stored); };
            QCoro::Task<> patch = self->patchCache(std::move(change));
            co_await std::move(patch);
        }
        co_return Folder::fromJson(stored);
    }
    // Queued offline: the cached row takes the changes and answers for the folder.
    std::optional<QJsonObject> cachedRow;
    if (self) {
        const std::optional<QJsonArray> rows = co_await self->cachedRows();
        if (rows)
            cachedRow = findRow(*rows, id);
    }
    if (cachedRow) {
        const QJsonObject local = merged(*cachedRow, changes);
        if (self) {
            std::function<void(QJsonArray &)> change = [id, local](QJsonArray &rows) { replaceRow(rows, id, local); };
            QCoro::Task<> patch = self->patchCache(std::move(change));
            co_await std::move(patch);
        }
        co_return Folder::fromJson(local);
    }
    // Nothing is cached for this folder, so the answer holds just the changed fields, the id, a
    // creation time from this device and the user id when known. It is not written to the cache.
    QJsonObject local = changes;
    local.insert(QStringLiteral("id"), id);
    local.insert(QStringLiteral("created_at"), nowIso());
    if (const std::optional<QString> user = self ? self->m_writer->signedInUserId() : std::nullopt)
        local.insert(QStringLiteral("user_id"), *user);
    co_return Folder::fromJson(local);
}

QCoro::Task<> FoldersRepository::reorder(QList<Folder> folders)
{
    QPointer<FoldersRepository> self(this);
    // The updates go out together; the cache is patched once they are all done, one after another, so that
    // no change overwrites another.
    std::vector<QCoro::Task<std::optional<QJsonObject>>> running;
    running.reserve(folders.size());
    // A QCoro task starts running when it is created, so filling the vector already sends the
    // requests. The loop below only collects results.
    for (const Folder &folder : folders)
        running.push_back(updateBackend(folder.id(), QJsonObject{{QStringLiteral("sort_order"), folder.sortOrder()}}));
    std::exception_ptr firstFailure;
    // Each folder's stored row; none for an update queued offline.
    QList<std::pair<QString, std::optional<QJsonObject>>> outcomes;
    // Every task is awaited even after a failure, so that folders which were saved still reach the
    // cache. The failure kept is the first in list order, not in time.
    for (qsizetype i = 0; i < qsizetype(running.size()); ++i) {
        try {
            std::optional<QJsonObject> stored = co_await std::move(running[size_t(i)]);
            outcomes.append({folders.at(i).id(), stored});
        } catch (...) {
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    if (self && !outcomes.isEmpty()) {
        QHash<QString, int> orders;
        for (const Folder &folder : folders)
            orders.insert(folder.id(), folder.sortOrder());
        std::function<void(QJsonArray &)> change = [outcomes, orders](QJsonArray &rows) {
            for (const auto &[id, stored] : outcomes) {
                if (stored) {
                    replaceRow(rows, id, *stored);
                } else if (const std::optional<QJsonObject> cached = findRow(rows, id)) {
                    // An update queued offline has no stored row, so the cached one keeps its
                    // other fields and takes just the new order. A folder that is not cached is
                    // skipped.
                    replaceRow(rows, id, merged(*cached, QJsonObject{{QStringLiteral("sort_order"), orders.value(id)}}));
                }
            }
        };
        QCoro::Task<> patch = self->patchCache(std::move(change));
        co_await std::move(patch);
    }
    // Raised after the cache patch, so the caller may see an error while the successful part of
    // the new order is already cached.
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

QCoro::Task<> FoldersRepository::remove(QString id)
{
    QPointer<FoldersRepository> self(this);
    const PostgrestQuery remove = m_client->from(kTable).remove().eq(QStringLiteral("id"), id);
    OfflineWriter::Send<void> send = [remove] { return sendRemove(remove); };
    OfflineWriter::Keep<void> keep = [id](OfflineWrite offline) { return keepRemoved(id, offline); };
    QCoro::Task<> writing = m_writer->write<void>(this, kTag, std::move(send), std::move(keep));
    co_await std::move(writing);
    // Reached after a sent and after a queued delete alike, so both drop the folder from the
    // cache. The check is repeated after each wait, because the repository may go during any of
    // them.
    if (!self)
        co_return;
    std::function<void(QJsonArray &)> dropFolder = [id](QJsonArray &rows) { removeRow(rows, id); };
    QCoro::Task<> patch = self->patchCache(std::move(dropFolder));
    co_await std::move(patch);
    if (!self)
        co_return;
    // The folder's notes stay in the cache and become unfiled, so none of them points to a folder
    // that is gone. Notes already unfiled have no id to match and are left alone.
    std::function<bool(QJsonObject &)> unfile = [id](QJsonObject &row) {
        if (folderIdOf(row) != id)
            return false;
        row.insert(QStringLiteral("folder_id"), QJsonValue::Null);
        return true;
    };
    QCoro::Task<> notesPatch = self->patchCachedNotes(std::move(unfile));
    co_await std::move(notesPatch);
}

QCoro::Task<> FoldersRepository::moveNotes(QStringList noteIds, std::optional<QString> target)
{
    if (noteIds.isEmpty())
        co_return;
    // The ids go into a filter: only UUID text is let through, and the client quotes each value.
    for (const QString &id : noteIds) {
        // All ids are checked before the first request, so one bad id stops the whole move with
        // nothing changed.
        if (!isUuidToken(id))
            throw InvalidRequestError(QStringLiteral("note id is not a UUID"));
    }
    QPointer<FoldersRepository> self(this);
    BackendClient *client = m_client;
    const QJsonObject body{{QStringLiteral("folder_id"), textOrNull(target)}};
    // 250 ids go out as 100, 100 and 50. If a request fails, earlier slices stay moved on the
    // backend, later ones are not sent and the cached notes are not patched.
    for (qsizetype start = 0; start < noteIds.size(); start += kMoveSlice)
        co_await client->from(QStringLiteral("notes")).update(body).in(QStringLiteral("id"), noteIds.mid(start, kMoveSlice)).execute();
    if (!self)
        co_return;
    const QSet<QString> moved(noteIds.begin(), noteIds.end());
    const QJsonValue folderValue = textOrNull(target);
    std::function<bool(QJsonObject &)> refile = [moved, folderValue](QJsonObject &row) {
        if (!moved.contains(row.value(QStringLiteral("id")).toString()))
            return false;
        row.insert(QStringLiteral("folder_id"), folderValue);
        return true;
    };
    QCoro::Task<> notesPatch = self->patchCachedNotes(std::move(refile));
    co_await std::move(notesPatch);
}

QCoro::Task<QList<std::optional<QString>>> FoldersRepository::fetchNoteFolderIds()
{
    BackendClient *client = m_client;
    QList<std::optional<QString>> ids;
    // Pages are cut from a fixed order by id, without which rows could repeat or go missing
    // between requests. The range includes both ends: 0 to 999, then 1000 to 1999.
    for (int offset = 0;; offset += kFolderIdsPage) {
        const PostgrestResponse page = co_await client->from(QStringLiteral("notes"))
                                           .select(QStringLiteral("folder_id"))
                                           .order(QStringLiteral("id"), OrderOptions{true, std::nullopt, {}})
                                           .range(offset, offset + kFolderIdsPage - 1)
                                           .execute();
        const QJsonArray rows = page.rows();
        for (const QJsonValue &row : rows)
            ids.append(folderIdOf(row.toObject()));
        // A page that is not full is the last one. With exactly 2000 notes a third request is made
        // and comes back empty, which ends the loop.
        if (rows.size() < kFolderIdsPage)
            break;
    }
    co_return ids;
}

QCoro::Task<FolderCounts> FoldersRepository::cachedFolderCounts()
{
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return FolderCounts();
    QHash<QString, int> byFolder = co_await m_cache->noteCountsByFolderForUser(*user);
    // Unfiled notes are counted under the empty key. Taking it out leaves only real folders in the
    // map and gives 0 when absent. Counts of 3 unfiled, 2 and 4 give a total of 9, 3 unfiled and
    // two map entries.
    const int unfiled = byFolder.take(QString());
    int total = unfiled;
    for (const int count : std::as_const(byFolder))
        total += count;
    co_return FolderCounts(total, unfiled, std::move(byFolder), false);
}

QCoro::Task<QList<std::optional<QString>>> FoldersRepository::cachedNoteFolderIds()
{
    const std::optional<QString> user = m_writer->signedInUserId();
    if (!user)
        co_return QList<std::optional<QString>>{};
    QList<std::optional<QString>> ids = co_await m_cache->noteFolderIdsForUser(*user);
    co_return ids;
}

} // namespace corvella
