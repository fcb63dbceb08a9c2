/*
 * Compares two listings of id and updated_at, one from the server and one from the cache, and
 * turns the difference into cache deletions and full-row fetches. The server listing has to be
 * complete before anything is deleted, because an id absent from it counts as gone. Ids with
 * queued changes are left out of both steps, so a local edit is not overwritten or dropped before
 * it is sent.
 */
#include "domain/notes/data/notes_cache_reconcile.h"

#include "backend_client/backend_client.h"
#include "core/db/local_cache_db.h"
#include "logging/log.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("NotesRepo");
const QString kTable = QStringLiteral("notes");
constexpr int kIdsPerRequest = 100;
constexpr int kReconcilePage = 1000;

// Note ids in the server's order with their updated_at.
struct UpdatedTimes
{
    QStringList order;
    QHash<QString, QString> updatedAt;
};

QCoro::Task<UpdatedTimes> serverTimes(BackendClient *client)
{
    UpdatedTimes server;
    for (int offset = 0;; offset += kReconcilePage) {
        // The fixed order by id keeps rows from shifting between one range request and the next.
        const PostgrestResponse page = co_await client->from(kTable)
                                           .select(QStringLiteral("id, updated_at"))
                                           .order(QStringLiteral("id"), OrderOptions{false, std::nullopt, {}})
                                           .range(offset, offset + kReconcilePage - 1)
                                           .execute();
        const QJsonArray rows = page.rows();
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            const QString id = row.value(QStringLiteral("id")).toString();
            server.order.append(id);
            server.updatedAt.insert(id, row.value(QStringLiteral("updated_at")).toString());
        }
        // A short page ends the listing: 2500 notes take three requests, the last returning 500,
        // while exactly 1000 take a second, empty one.
        if (rows.size() < kReconcilePage)
            break;
    }
    co_return server;
}

QCoro::Task<QHash<QString, QString>> cachedTimes(LocalCacheDb *cache, QString userId)
{
    QHash<QString, QString> cached;
    const QList<QJsonObject> cachedRows = co_await cache->notesForUser(userId);
    for (const QJsonObject &row : cachedRows) {
        const QJsonValue id = row.value(QStringLiteral("id"));
        if (id.isString())
            cached.insert(id.toString(), row.value(QStringLiteral("updated_at")).toString());
    }
    co_return cached;
}

QCoro::Task<> pull(BackendClient *client, LocalCacheDb *cache, QStringList ids)
{
    // 250 ids are fetched as 100, 100 and 50; an empty list sends nothing.
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerRequest) {
        const PostgrestResponse rows =
            co_await client->from(kTable).select().in(QStringLiteral("id"), ids.mid(start, kIdsPerRequest)).execute();
        co_await cache->upsertNotes(rows.rows());
    }
}

} // namespace

QCoro::Task<> reconcileCachedNotes(BackendClient *client, LocalCacheDb *cache, QString userId)
{
    const UpdatedTimes server = co_await serverTimes(client);
    const QHash<QString, QString> cached = co_await cachedTimes(cache, userId);
    // Read after the server listing, so a change queued while that was on its way is still spared.
    const QSet<QString> pending = co_await cache->outbox().pendingNoteIds(userId);

    for (auto it = cached.constBegin(); it != cached.constEnd(); ++it) {
        if (!server.updatedAt.contains(it.key()) && !pending.contains(it.key()))
            co_await cache->deleteNote(it.key());
    }

    QStringList changed;
    for (const QString &id : std::as_const(server.order)) {
        if (pending.contains(id))
            continue;
        const auto found = cached.constFind(id);
        // The times are compared as text for any difference, not for which is newer, so a cached
        // time ahead of the server's is replaced too.
        if (found == cached.constEnd() || found.value() != server.updatedAt.value(id))
            changed.append(id);
    }
    co_await pull(client, cache, changed);
    if (!changed.isEmpty())
        logLine(kTag, QStringLiteral("reconcile: %1 row(s) pulled").arg(changed.size()));
}

} // namespace corvella
