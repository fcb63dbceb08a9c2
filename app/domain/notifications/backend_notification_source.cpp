/*
 * Connects the notification feed to the backend client. Following a user hands back a running
 * window follow, older rows are fetched a page at a time below a cursor, and marking read goes
 * through a remote procedure. The client is held weakly: once it is gone, follow gives null and
 * the other two calls throw a cancellation.
 */
#include "domain/notifications/backend_notification_source.h"

#include "backend_client/backend_client.h"
#include "backend_client/backend_errors.h"
#include "domain/notifications/notification_window_follow.h"

namespace corvella {

QCoro::Task<> markNotificationRead(BackendClient &client, QString id)
{
    const QJsonObject params{{QStringLiteral("p_id"), id}};
    const PostgrestQuery call = client.rpc(QStringLiteral("mark_notifications_read"), params);
    co_await call.execute();
}

QCoro::Task<> markAllNotificationsRead(BackendClient &client)
{
    const PostgrestQuery call = client.rpc(QStringLiteral("mark_notifications_read"));
    co_await call.execute();
}

BackendNotificationSource::BackendNotificationSource(BackendClient &client)
    : m_client(&client)
{
}

std::unique_ptr<NotificationFollow> BackendNotificationSource::follow(const QString &userId, Rows rows, Failed failed)
{
    if (!m_client)
        return nullptr;
    auto follow = std::make_unique<NotificationWindowFollow>(*m_client, userId, std::move(rows), std::move(failed));
    // Started here, so the caller gets a follow that already runs and has only to keep it.
    follow->start();
    return follow;
}

QCoro::Task<QList<QJsonObject>> BackendNotificationSource::olderPage(QString userId, NotificationCursor cursor, int limit)
{
    if (!m_client)
        throw RequestCancelledError();
    // Rows sharing the cursor's time are told apart by id, so that none at a page's edge is skipped.
    PostgrestQuery query = m_client->from(QStringLiteral("notifications"));
    query.select().eq(QStringLiteral("user_id"), userId);
    // With a cursor at time T and id "m", any row before T matches the first condition. At T
    // itself, "k" matches the second, while "m" and "p" do not and so are not repeated.
    const QList<FilterCondition> below{
        FilterCondition::where(QStringLiteral("created_at"), QStringLiteral("lt"), cursor.createdAt),
        FilterCondition::allOf({FilterCondition::where(QStringLiteral("created_at"), QStringLiteral("eq"), cursor.createdAt),
                                FilterCondition::where(QStringLiteral("id"), QStringLiteral("lt"), cursor.id)})};
    query.orWhere(below);
    // Time and then id, the same two columns as the filter. With another order the last row of a
    // page would not be a valid cursor for the next.
    query.order(QStringLiteral("created_at"), OrderOptions{false, std::nullopt, {}});
    query.order(QStringLiteral("id"), OrderOptions{false, std::nullopt, {}});
    query.limit(limit);
    const PostgrestResponse response = co_await query.execute();
    QList<QJsonObject> rows;
    for (const QJsonValue &row : response.rows())
        rows.append(row.toObject());
    co_return rows;
}

QCoro::Task<> BackendNotificationSource::markRead(std::optional<QString> id)
{
    if (!m_client)
        throw RequestCancelledError();
    // No id means all of the caller's notifications.
    if (id)
        co_await markNotificationRead(*m_client, *id);
    else
        co_await markAllNotificationsRead(*m_client);
}

} // namespace corvella
