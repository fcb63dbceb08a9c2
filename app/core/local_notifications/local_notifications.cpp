#include "core/local_notifications/local_notifications.h"

#include "core/config/env.h"
#include "core/local_notifications/desktop_local_notifications.h"
#include "desktop_notifications/freedesktop_notifier.h"
#include "providers/provider_scope.h"

namespace corvella {

LocalNotifications::~LocalNotifications() = default;

QCoro::Task<> LocalNotifications::cancel(int id)
{
    co_await ensureInitialized();
    plugin().cancel(id);
}

const Provider<LocalNotifications> localNotificationsProvider{"localNotificationsProvider",
    [](ProviderScope &) -> std::unique_ptr<LocalNotifications> {
        // The desktop file is named after the bundle identifier, so that the server shows the app's name and icon.
        auto notifier = std::make_unique<FreedesktopNotifier>(QStringLiteral("Corvella"), QDBusConnection::sessionBus(),
                                                              Env::bundleId());
        return std::make_unique<DesktopLocalNotifications>(std::move(notifier));
    }};

} // namespace corvella
