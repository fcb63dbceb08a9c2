#pragma once

#include "backend_client/realtime_client.h"
#include "providers/provider_scope.h"
#include "push/push_messaging_client.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace corvella {

class LocalPushMessagingClient;

// Brings the pushes the backend keeps for this device to the app. There is no push daemon on this desktop:
// while a user is signed in and the device has a token, the owner's realtime connection carries each new
// `push_messages` row for that token. With the window in front it is a foreground message; otherwise a
// desktop notification stands for it, and a click on that opens the app on it.
class PushDelivery : public QObject
{
    Q_OBJECT
public:
    using InFront = std::function<bool()>;
    // Without a client of this desktop's kind (a test's fake) nothing is followed.
    PushDelivery(ProviderScope &scope, LocalPushMessagingClient *client, QObject *parent = nullptr);
    ~PushDelivery() override;

    // Follows the signed-in user's pushes for this device's token; again after a change of user. Not before the
    // first screen after the splash has been drawn (firstScreenShownProvider): the feed's socket loads the
    // network's encryption libraries, and nothing on that screen waits for a push.
    void follow();
    void stop();

    bool following() const { return m_channel != nullptr; }
    QString followedUserId() const { return m_userId; }
    // Tests: whether the window counts as being in front.
    void setInFront(InFront inFront) { m_inFront = std::move(inFront); }
    // A row of `push_messages` arrived.
    void receive(const QJsonObject &row);

private:
    QCoro::Task<> subscribe(QString userId);
    QCoro::Task<> notifyOnDesktop(RemoteMessage message);
    void closeChannel();

    QPointer<ProviderScope> m_scope;
    QPointer<LocalPushMessagingClient> m_client;
    QPointer<RealtimeChannel> m_channel;
    QString m_userId;
    InFront m_inFront;
    int m_shown = 0;
    bool m_waitingForFirstScreen = false;
};

extern const Provider<PushDelivery> pushDeliveryProvider;

} // namespace corvella
