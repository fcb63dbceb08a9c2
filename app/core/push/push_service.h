#pragma once

#include "core/push/listener_set.h"
#include "core/push/tap_deduper.h"
#include "providers/provider_scope.h"
#include "push/push_messaging_client.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

namespace corvella {

class BackendClient;

// Registers this device's push token with the backend for the signed-in user, disables it again on sign-out
// or when notifications are turned off, and turns tapped and foreground pushes, and tapped local
// notifications with a push-style payload ({"id", "link", "type"} as JSON text), into navigation. One per
// provider scope. Every operation catches and logs its own failures.
class PushService : public QObject
{
    Q_OBJECT
public:
    // The client must outlive the service.
    PushService(ProviderScope &scope, PushMessagingClient &client, QObject *parent = nullptr);

    QCoro::Task<> init();
    QCoro::Task<> registerToken();
    QCoro::Task<> unregister();
    QCoro::Task<> disableForPermissionOff();
    // The handler init installs for tapped local notifications.
    void onLocalPayload(const QString &payload);
    // A notification tapped while the app was in the background, or the one that launched it.
    void handleTap(const RemoteMessage &message);
    // A message that arrived while the app is in front: a bar whose "Open" routes it.
    void showForeground(const RemoteMessage &message);

    bool initialized() const { return m_initialized; }
    std::optional<QString> registeredToken() const { return m_token; }
    std::optional<QString> registeredUserId() const { return m_userId; }
    const ListenerSet &listeners() const { return m_listeners; }

    // Tests: the wait between two reads of the platform's token.
    void setPlatformTokenRetryDelay(std::chrono::milliseconds delay) { m_retryDelay = delay; }

private:
    QCoro::Task<> runInit();
    QCoro::Task<> registerWith(QString token);
    QCoro::Task<> disableLocalToken();
    QCoro::Task<> readInitialMessage();
    QCoro::Task<> askPermission();
    QCoro::Task<std::optional<QString>> waitForPlatformToken();
    void attachStreams();
    void route(const QString &id, const QString &link, const QString &type);
    void openReminder();
    BackendClient *backend() const;
    std::optional<QString> signedInUserId() const;
    QObject *rootView() const;

    QPointer<ProviderScope> m_scope;
    bool m_initialized = false;
    ListenerSet m_listeners;
    TapDeduper m_taps;
    std::optional<QString> m_token;
    std::optional<QString> m_userId;
    QPointer<PushMessagingClient> m_client;
    std::chrono::milliseconds m_retryDelay{1000};
};

// The messaging client of this desktop, kept for the life of the scope.
extern const Provider<PushMessagingClient> pushMessagingClientProvider;
extern const Provider<PushService> pushServiceProvider;

} // namespace corvella
