#include "domain/notifications/notification_cache.h"

#include "core/db/local_cache_db.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvella {

NotificationCache::NotificationCache(LocalCacheDb *db)
    : m_db(db)
{
}

std::optional<QString> NotificationCache::pendingReadsKey(const QString &userId)
{
    if (userId.isEmpty())
        return std::nullopt;
    return QStringLiteral("notifications_pending_read_") + userId;
}

QCoro::Task<std::optional<QList<QJsonObject>>> NotificationCache::loadFeed(QString userId)
{
    if (userId.isEmpty() || !m_db)
        co_return std::nullopt;
    const std::optional<QJsonValue> entry = co_await m_db->getEntry(feedKey(userId));
    if (!entry || !entry->isArray())
        co_return std::nullopt;
    QList<QJsonObject> rows;
    for (const QJsonValue &row : entry->toArray()) {
        if (!row.isObject())
            co_return std::nullopt;
        rows.append(row.toObject());
    }
    co_return rows;
}

void NotificationCache::storeFeed(const QString &userId, const QList<QJsonObject> &rows)
{
    if (userId.isEmpty() || !m_db)
        return;
    QJsonArray kept;
    for (qsizetype index = 0; index < rows.size() && index < kFeedRows; ++index)
        kept.append(rows.at(index));
    QCoro::Task<> storing = m_db->putEntry(feedKey(userId), kept);
}

QCoro::Task<int> NotificationCache::loadCount(QString userId)
{
    if (userId.isEmpty() || !m_db)
        co_return 0;
    const std::optional<QJsonValue> entry = co_await m_db->getEntry(countKey(userId));
    if (!entry || !entry->isDouble())
        co_return 0;
    const double value = entry->toDouble();
    co_return value == double(int(value)) && value >= 0 ? int(value) : 0;
}

void NotificationCache::storeCount(const QString &userId, int count)
{
    if (userId.isEmpty() || !m_db)
        return;
    QCoro::Task<> storing = m_db->putEntry(countKey(userId), count);
}

QCoro::Task<QStringList> NotificationCache::loadPendingReads(QString userId)
{
    const std::optional<QString> key = pendingReadsKey(userId);
    if (!key || !m_db)
        co_return QStringList();
    const std::optional<QJsonValue> entry = co_await m_db->getEntry(*key);
    if (!entry || !entry->isArray())
        co_return QStringList();
    QStringList ids;
    for (const QJsonValue &id : entry->toArray()) {
        if (id.isString())
            ids.append(id.toString());
        else if (id.isDouble())
            ids.append(QString::number(id.toDouble(), 'g', 17));
        else
            ids.append(QString::fromUtf8(QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
    }
    co_return ids;
}

QCoro::Task<> NotificationCache::storePendingReads(QString userId, QStringList ids)
{
    const std::optional<QString> key = pendingReadsKey(userId);
    if (!key || !m_db)
        co_return;
    co_await m_db->putEntry(*key, QJsonArray::fromStringList(ids));
}

} // namespace corvella
