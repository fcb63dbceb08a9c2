#include "push/local_push_messaging_client.h"

#include "preferences/preferences.h"
#include "random/secure_random.h"

#include <utility>

namespace corvella {

PushMessagingClient::~PushMessagingClient() = default;

LocalPushMessagingClient::LocalPushMessagingClient(Preferences *preferences, QObject *parent)
    : PushMessagingClient(parent)
    , m_preferences(preferences)
{
}

QString LocalPushMessagingClient::tokenKey()
{
    return QStringLiteral("push_messaging_token");
}

QCoro::Task<std::optional<QString>> LocalPushMessagingClient::token()
{
    if (auto stored = m_preferences->getString(tokenKey()); stored && !stored->isEmpty())
        co_return *stored;
    const QString made = QString::fromLatin1(secure_random::bytes(32).toHex());
    // A token that cannot be kept would change at every start; hand it out anyway, as the platform would.
    m_preferences->setString(tokenKey(), made);
    co_return made;
}

QCoro::Task<std::optional<QString>> LocalPushMessagingClient::platformToken()
{
    // No separate platform push service on this desktop: the messaging token stands for it.
    co_return co_await token();
}

QCoro::Task<std::optional<RemoteMessage>> LocalPushMessagingClient::initialMessage()
{
    auto launch = std::exchange(m_launch, std::nullopt);
    co_return launch;
}

QCoro::Task<PushAuthorizationStatus> LocalPushMessagingClient::notificationSettings()
{
    if (!m_permission)
        co_return PushAuthorizationStatus::authorized;
    PermissionReader reader = m_permission;
    const PushAuthorizationStatus status = co_await reader();
    co_return status;
}

QCoro::Task<PushAuthorizationStatus> LocalPushMessagingClient::requestPermission()
{
    // There is no prompt to show: the answer is what the desktop says now.
    const PushAuthorizationStatus status = co_await notificationSettings();
    co_return status;
}

void LocalPushMessagingClient::setBackgroundMessageHandler(std::function<void(const RemoteMessage &)> handler)
{
    m_backgroundHandler = std::move(handler);
}

void LocalPushMessagingClient::deliver(const RemoteMessage &message, bool appInFront)
{
    if (appInFront)
        Q_EMIT foregroundMessage(message);
    else if (m_backgroundHandler)
        m_backgroundHandler(message);
}

void LocalPushMessagingClient::open(const RemoteMessage &message)
{
    Q_EMIT messageOpenedApp(message);
}

} // namespace corvella
