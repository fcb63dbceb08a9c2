#include "core/local_notifications/local_notifications.h"

#include "providers/provider_scope.h"

namespace corvella {

namespace {

class NoLocalNotifications : public LocalNotifications
{
public:
    QCoro::Task<> cancel(int) override { co_return; }
};

} // namespace

const Provider<LocalNotifications> localNotificationsProvider{"localNotificationsProvider",
    [](ProviderScope &) -> std::unique_ptr<LocalNotifications> { return std::make_unique<NoLocalNotifications>(); }};

} // namespace corvella
