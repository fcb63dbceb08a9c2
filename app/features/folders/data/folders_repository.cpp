/*
 * Reads and changes a user's folders on the backend and keeps a copy of the rows in the local
 * cache, one JSON array for each user. A create, update or delete that fails with a transient
 * error while a user is signed in is queued in the cache and applied to the cached rows, so the
 * caller gets a result as if it had gone through; other failures are thrown on. Deleting a folder
 * and moving notes also rewrite folder_id in the cached notes. The object may go away during a
 * wait, so the changing operations check a QPointer to it afterwards.
 */
#include "features/folders/data/folders_repository.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "core/utils/text_utils.h"
#include "features/notes/models/timestamp.h"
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
const QString kEntity = QStringLiteral("folder");

QString nowIso()
{
    return Timestamp::now().toIsoString();
}

// Changes win over the row, and a JSON null among them overwrites too; keys they leave out stay. A
// row with name A and sort_order 2 merged with name B gives name B and sort_order 2.
QJsonObject merged(QJsonObject row, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// No text becomes an explicit JSON null, which clears the column; leaving the key out of an update
// would keep its old value. An empty string stays a string.
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

int sortOrderOf(const QJsonValue &row)
{
    // A missing, null or text sort_order counts as 0, and a fraction is cut off: 2.9 gives 2.
    const QJsonValue value = row.toObject().value(QStringLiteral("sort_order"));
    return value.isDouble() ? int(value.toDouble()) : 0;
}

void sortRows(QJsonArray &rows)
{
    QList<QJsonValue> list(rows.begin(), rows.end());
    // Stable, so rows with the same sort_order keep the order they had: orders 1, 0, 1 become 0,
    // then the first 1, then the second.
    std::stable_sort(list.begin(), list.end(), [](const QJsonValue &a, const QJsonValue &b) { return sortOrderOf(a) < sortOrderOf(b); });
    rows = QJsonArray();
    for (const QJsonValue &row : list)
        rows.append(row);
}

void replaceRow(QJsonArray &rows, const QString &id, const QJsonObject &row)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(QStringLiteral("id")).toString() == id)
            rows[i] = row;
    }
}

void removeRow(QJsonArray &rows, const QString &id)
{
    // Walks backwards because removeAt moves the later rows down: going forwards, the row after a
    // removed one would be skipped.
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

std::optional<QString> folderIdOf(const QJsonObject &row)
{
    // A null, missing or non-text folder_id means that the note lies in no folder.
    const QJsonValue value = row.value(QStringLiteral("folder_id"));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

FoldersRepository::FoldersRepository(BackendClient *client, LocalCacheDb *cache, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_cache(cache)
{
}

FoldersRepository::~FoldersRepository() = default;

std::optional<QString> FoldersRepository::userId() const
{
    const std::optional<User> user = m_client->auth().currentUser();
    if (!user || user->id.isEmpty())
        return std::nullopt;
    return user->id;
}

void FoldersRepository::announceQueued()
{
    // The callback is optional. Callers run this after the queue write is done, so the listener
    // finds the entry there.
    if (m_onOutboxChanged)
        m_onOutboxChanged();
}

QCoro::Task<std::optional<QJsonArray>> FoldersRepository::cachedRows()
{
    const std::optional<QString> user = userId();
    if (!user)
        co_return std::nullopt;
    const std::optional<QJsonValue> entry = co_await m_cache->getEntry(cacheKey(*user));
    if (!entry || !entry->isArray())
        co_return std::nullopt;
    co_return entry->toArray();
}

// Reads the user's cached list, lets change edit it in place, sorts it and writes it back. With no
// user or no cached array it does nothing, so a single folder is not stored here as if it were the
// whole list. A std::exception is logged and goes no further, since by then the backend has the
// change or the queue holds it.
QCoro::Task<> FoldersRepository::patchCache(std::function<void(QJsonArray &)> change)
{
    const std::optional<QString> user = userId();
    if (!user)
        co_return;
    LocalCacheDb *cache = m_cache;
    try {
        const std::optional<QJsonValue> entry = co_await cache->getEntry(cacheKey(*user));
        if (!entry || !entry->isArray())
            co_return;
        QJsonArray rows = entry->toArray();
        change(rows);
        sortRows(rows);
        co_await cache->putEntry(cacheKey(*user), rows);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("cache patch failed: ") + safeErrorText(error));
    }
}

// change edits a copy of each cached note and returns whether it did; only the changed notes are
// written back, and with none there is no write.
QCoro::Task<> FoldersRepository::patchCachedNotes(std::function<bool(QJsonObject &)> change)
{
    const std::optional<QString> user = userId();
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
        if (!changed.isEmpty())
            co_await cache->upsertNotes(changed);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("note cache patch failed: ") + safeErrorText(error));
    }
}

QCoro::Task<QList<QJsonObject>> FoldersRepository::fetchAll()
{
    // Taken before the request, so that a change of account during the wait does not file these
    // rows under the new user.
    const std::optional<QString> user = userId();
    LocalCacheDb *cache = m_cache;
    const PostgrestResponse response = co_await m_client->from(kTable)
                                           .select()
                                           .order(QStringLiteral("sort_order"), OrderOptions{true, std::nullopt, {}})
                                           .order(QStringLiteral("created_at"), OrderOptions{true, std::nullopt, {}})
                                           .execute();
    const QJsonArray rows = response.rows();
    if (user)
        co_await cache->putEntry(cacheKey(*user), rows);
    QList<QJsonObject> list;
    for (const QJsonValue &row : rows)
        list.append(row.toObject());
    co_return list;
}

QCoro::Task<Folder> FoldersRepository::create(QString name, std::optional<QString> color, std::optional<QString> icon, int sortOrder,
                                              QString userId)
{
    LocalCacheDb *cache = m_cache;
    QPointer<FoldersRepository> self(this);
    // The id is made here rather than by the backend, so the insert, the cached row and a queued
    // upsert all name the same folder.
    const QString id = uuidV4();
    const QJsonObject row{
        {QStringLiteral("id"), id},
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("color"), textOrNull(color)},
        {QStringLiteral("icon"), textOrNull(icon)},
        {QStringLiteral("sort_order"), sortOrder},
    };
    std::exception_ptr failure;
    try {
        const PostgrestResponse response = co_await m_client->from(kTable).insert(row).select().single().execute();
        const QJsonObject stored = response.data.toObject();
        if (self) {
            std::function<void(QJsonArray &)> change = [id, stored](QJsonArray &rows) {
                // Taking out a row with this id first keeps the folder from being listed twice;
                // patchCache then sorts the appended row into place.
                removeRow(rows, id);
                rows.append(stored);
            };
            QCoro::Task<> patch = self->patchCache(std::move(change));
            co_await std::move(patch);
        }
        co_return Folder::fromJson(stored);
    } catch (...) {
        // A catch handler may not contain co_await, so the exception is kept and dealt with after
        // the block.
        failure = std::current_exception();
    }
    const std::optional<QString> user = self ? self->userId() : std::nullopt;
    // Only a transient failure with a signed-in user goes on to the queue; without a user, or with
    // the repository gone, the failure is thrown on.
    if (!isTransientError(failure) || !user)
        std::rethrow_exception(failure);

    QJsonObject local = row;
    local.insert(QStringLiteral("created_at"), nowIso());
    try {
        const std::optional<QJsonValue> entry = co_await cache->getEntry(cacheKey(*user));
        // Unlike patchCache, this starts a list when none is cached, so the new folder is in the
        // cache while offline.
        QJsonArray rows = entry && entry->isArray() ? entry->toArray() : QJsonArray();
        rows.append(local);
        co_await cache->putEntry(cacheKey(*user), rows);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("cache seed failed: ") + safeErrorText(error));
    }
    // The queued row carries no created_at: the time set above serves only the local copy. A
    // std::exception from the cache write before this does not stop the queueing.
    co_await cache->enqueueOp(id, QStringLiteral("upsert"), row, *user, kEntity);
    if (self)
        self->announceQueued();
    logLine(kTag, QStringLiteral("offline create queued ") + id);
    co_return Folder::fromJson(local);
}

QCoro::Task<FoldersRepository::UpdateOutcome> FoldersRepository::updateBackend(QString id, QJsonObject changes)
{
    LocalCacheDb *cache = m_cache;
    QPointer<FoldersRepository> self(this);
    std::exception_ptr failure;
    try {
        const PostgrestResponse response =
            co_await m_client->from(kTable).update(changes).eq(QStringLiteral("id"), id).select().maybeSingle().execute();
        // maybeSingle gives no object when no row matched the id. The error is thrown inside the
        // try, so it takes the same path as a failed request.
        if (!response.data.isObject())
            throw FoldersRepositoryError(QStringLiteral("Folder %1 no longer exists").arg(id).toStdString());
        co_return UpdateOutcome{response.data.toObject(), false};
    } catch (...) {
        failure = std::current_exception();
    }
    const std::optional<QString> user = self ? self->userId() : std::nullopt;
    if (!isTransientError(failure) || !user)
        std::rethrow_exception(failure);
    co_await cache->enqueueOp(id, QStringLiteral("update"), changes, *user, kEntity);
    if (self)
        self->announceQueued();
    logLine(kTag, QStringLiteral("offline update queued ") + id);
    co_return UpdateOutcome{std::nullopt, true};
}

QCoro::Task<Folder> FoldersRepository::update(QString id, QJsonObject changes)
{
    QPointer<FoldersRepository> self(this);
    const UpdateOutcome outcome = co_await updateBackend(id, changes);
    if (outcome.row) {
        const QJsonObject stored = *outcome.row;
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
    // With no cached row the answer is built from the changes alone, so fields outside them are
    // missing, and created_at is the present time.
    QJsonObject local = changes;
    local.insert(QStringLiteral("id"), id);
    local.insert(QStringLiteral("created_at"), nowIso());
    if (const std::optional<QString> user = self ? self->userId() : std::nullopt)
        local.insert(QStringLiteral("user_id"), *user);
    co_return Folder::fromJson(local);
}

QCoro::Task<> FoldersRepository::reorder(QList<Folder> folders)
{
    QPointer<FoldersRepository> self(this);
    // The updates go out together; the cache is patched once they are all done, one after another, so that
    // no change overwrites another.
    std::vector<QCoro::Task<UpdateOutcome>> running;
    running.reserve(folders.size());
    // A QCoro task starts when it is called, so the requests are out before the first is awaited.
    // The task at index i belongs to the folder at index i, which the next loop relies on.
    for (const Folder &folder : folders)
        running.push_back(updateBackend(folder.id(), QJsonObject{{QStringLiteral("sort_order"), folder.sortOrder()}}));
    std::exception_ptr firstFailure;
    QList<std::pair<QString, UpdateOutcome>> outcomes;
    // Each task is awaited even after a failure, so the updates that did go through still reach
    // the cache; the first failure is thrown at the end.
    for (qsizetype i = 0; i < qsizetype(running.size()); ++i) {
        try {
            UpdateOutcome outcome = co_await std::move(running[size_t(i)]);
            outcomes.append({folders.at(i).id(), outcome});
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
            for (const auto &[id, outcome] : outcomes) {
                // A stored row replaces the cached one whole; a queued update has only its new
                // sort_order to merge in, and a folder that isn't cached is left out.
                if (outcome.row) {
                    replaceRow(rows, id, *outcome.row);
                } else if (const std::optional<QJsonObject> cached = findRow(rows, id)) {
                    replaceRow(rows, id, merged(*cached, QJsonObject{{QStringLiteral("sort_order"), orders.value(id)}}));
                }
            }
        };
        QCoro::Task<> patch = self->patchCache(std::move(change));
        co_await std::move(patch);
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

QCoro::Task<> FoldersRepository::remove(QString id)
{
    LocalCacheDb *cache = m_cache;
    QPointer<FoldersRepository> self(this);
    std::exception_ptr failure;
    try {
        co_await m_client->from(kTable).remove().eq(QStringLiteral("id"), id).execute();
    } catch (...) {
        failure = std::current_exception();
    }
    // A queued delete goes on below like one that succeeded, so the folder leaves the cache and
    // its notes are unfiled in both cases.
    if (failure) {
        const std::optional<QString> user = self ? self->userId() : std::nullopt;
        if (!isTransientError(failure) || !user)
            std::rethrow_exception(failure);
        co_await cache->enqueueOp(id, QStringLiteral("delete"), QJsonObject(), *user, kEntity);
        if (self)
            self->announceQueued();
        logLine(kTag, QStringLiteral("offline delete queued ") + id);
    }
    if (!self)
        co_return;
    std::function<void(QJsonArray &)> dropFolder = [id](QJsonArray &rows) { removeRow(rows, id); };
    QCoro::Task<> patch = self->patchCache(std::move(dropFolder));
    co_await std::move(patch);
    if (!self)
        co_return;
    std::function<bool(QJsonObject &)> unfile = [id](QJsonObject &row) {
        if (folderIdOf(row) != id)
            return false;
        row.insert(QStringLiteral("folder_id"), QJsonValue::Null);
        return true;
    };
    QCoro::Task<> notesPatch = self->patchCachedNotes(std::move(unfile));
    co_await std::move(notesPatch);
}

// Sets folder_id on the notes in slices of kMoveSlice; without a target they leave their folder.
// Nothing is queued here: a failed request throws before the cache is touched.
QCoro::Task<> FoldersRepository::moveNotes(QStringList noteIds, std::optional<QString> target)
{
    if (noteIds.isEmpty())
        co_return;
    // The ids go into a filter: only UUID text is let through, and the client quotes each value.
    for (const QString &id : noteIds) {
        // All ids are checked before the first request, so one bad id stops the move before
        // anything has changed.
        if (!isUuidToken(id))
            throw InvalidRequestError(QStringLiteral("note id is not a UUID"));
    }
    QPointer<FoldersRepository> self(this);
    BackendClient *client = m_client;
    const QJsonObject body{{QStringLiteral("folder_id"), textOrNull(target)}};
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
    // Ordering by id gives the pages one fixed sequence to cut from. range includes both ends,
    // hence the minus 1.
    for (int offset = 0;; offset += kFolderIdsPage) {
        const PostgrestResponse page = co_await client->from(QStringLiteral("notes"))
                                           .select(QStringLiteral("folder_id"))
                                           .order(QStringLiteral("id"), OrderOptions{true, std::nullopt, {}})
                                           .range(offset, offset + kFolderIdsPage - 1)
                                           .execute();
        const QJsonArray rows = page.rows();
        for (const QJsonValue &row : rows)
            ids.append(folderIdOf(row.toObject()));
        // A page that isn't full is the last; when the rows fill the pages exactly, one more
        // request comes back empty and ends the loop.
        if (rows.size() < kFolderIdsPage)
            break;
    }
    co_return ids;
}

// One entry for each cached note, empty for a note without a folder; signed out gives an empty
// list.
QCoro::Task<QList<std::optional<QString>>> FoldersRepository::cachedNoteFolderIds()
{
    QList<std::optional<QString>> ids;
    const std::optional<QString> user = userId();
    if (!user)
        co_return ids;
    const QList<QJsonObject> rows = co_await m_cache->notesForUser(*user);
    for (const QJsonObject &row : rows)
        ids.append(folderIdOf(row));
    co_return ids;
}

} // namespace corvella
