#pragma once

#include "domain/notifications/notification_source.h"
#include "domain/notifications/older_notifications.h"

#include <QObject>

namespace corvella {

// Pages of the user's notifications older than the live window, for as long as the notifications page shows
// them. Each page continues below the last row already held (the last row shown, before any page came);
// rows already held are not added twice.
class OlderNotificationsController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    // userId empty: nobody is signed in, and every page is empty.
    OlderNotificationsController(NotificationSource &source, QString userId, QObject *parent = nullptr);

    const OlderNotifications &state() const { return m_state; }

    // Fetches the next page; nothing while one loads or after the last. Failures reach the caller once the
    // state no longer says loading.
    QCoro::Task<> loadMore(NotificationCursor below);
    // Every held row without a read time takes this one (after all were marked read at the server).
    void markAllRead(const QDateTime &now);

signals:
    void stateChanged();

private:
    void setState(OlderNotifications state);

    NotificationSource &m_source;
    QString m_userId;
    OlderNotifications m_state;
};

} // namespace corvella
