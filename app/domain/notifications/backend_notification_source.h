#pragma once

#include "domain/notifications/notification_source.h"

#include <QPointer>

namespace corvella {

class BackendClient;

// "mark_notifications_read" with {"p_id": id}: that notification of the caller comes back read.
QCoro::Task<> markNotificationRead(BackendClient &client, QString id);
// The same without parameters: every notification of the caller.
QCoro::Task<> markAllNotificationsRead(BackendClient &client);

// The notification feed at the backend: the table "notifications", its realtime changes and the procedure that
// marks rows read. The server answers only with the caller's rows; the filters by user are for the index.
class BackendNotificationSource : public NotificationSource
{
public:
    explicit BackendNotificationSource(BackendClient &client);

    std::unique_ptr<NotificationFollow> follow(const QString &userId, Rows rows, Failed failed) override;
    QCoro::Task<QList<QJsonObject>> olderPage(QString userId, NotificationCursor cursor, int limit) override;
    QCoro::Task<> markRead(std::optional<QString> id) override;

private:
    QPointer<BackendClient> m_client;
};

} // namespace corvella
