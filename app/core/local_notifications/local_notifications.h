#pragma once

#include "providers/provider.h"

#include <QCoroTask>

namespace corvella {

// The app's local notifications, as far as other code needs to reach them. The default posts nothing and so has
// nothing to cancel; the notification service replaces it at start-up with ProviderScope::overrideWith.
class LocalNotifications
{
public:
    virtual ~LocalNotifications() = default;
    // Withdraws the notification with this id, shown or scheduled. May throw.
    virtual QCoro::Task<> cancel(int id) = 0;
};

extern const Provider<LocalNotifications> localNotificationsProvider;

} // namespace corvella
