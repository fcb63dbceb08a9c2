#pragma once

#include "domain/notifications/notification_source.h"

#include <QPointer>

namespace corvella {

class BackendClient;
class RealtimeChannel;

// Follows one user's newest notifications at the backend: a realtime channel on the user's rows and, at the
// start, on every change and after every join, a fresh select of the window. Selecting again rather than
// patching a copy keeps the window whole when a row inside it is deleted or a change was missed while the
// connection was down. Selects never overlap: changes that come during one ask for one more.
class NotificationWindowFollow : public NotificationFollow
{
    Q_OBJECT
public:
    NotificationWindowFollow(BackendClient &client, QString userId, NotificationSource::Rows rows,
                             NotificationSource::Failed failed, QObject *parent = nullptr);
    ~NotificationWindowFollow() override;

    void start();

private:
    void fetch();
    QCoro::Task<> fetchWindows();

    QPointer<BackendClient> m_client;
    QString m_userId;
    NotificationSource::Rows m_rows;
    NotificationSource::Failed m_failed;
    QPointer<RealtimeChannel> m_channel;
    bool m_fetching = false;
    bool m_fetchAgain = false;
};

} // namespace corvella
