#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvella {

class LocalCacheDb;

// The feed's entries in the local cache, one set per user: the newest rows as they came, the unread count and
// the read marks the server has not confirmed. Reading never fails (a missing or unreadable entry reads as
// none); writes are started and not awaited, except the read marks', which callers wait for.
class NotificationCache
{
public:
    static constexpr int kFeedRows = 50;

    explicit NotificationCache(LocalCacheDb *db);

    static QString feedKey(const QString &userId) { return QStringLiteral("notifications_feed_") + userId; }
    static QString countKey(const QString &userId) { return QStringLiteral("unread_count_") + userId; }
    // None when nobody is signed in.
    static std::optional<QString> pendingReadsKey(const QString &userId);

    // None when the entry is missing, not a list, or holds anything that is not a row.
    QCoro::Task<std::optional<QList<QJsonObject>>> loadFeed(QString userId);
    // Keeps the first kFeedRows rows.
    void storeFeed(const QString &userId, const QList<QJsonObject> &rows);
    // 0 when missing or not a whole number.
    QCoro::Task<int> loadCount(QString userId);
    void storeCount(const QString &userId, int count);
    // Elements that are not texts are kept in their text form.
    QCoro::Task<QStringList> loadPendingReads(QString userId);
    QCoro::Task<> storePendingReads(QString userId, QStringList ids);

private:
    QPointer<LocalCacheDb> m_db;
};

} // namespace corvella
