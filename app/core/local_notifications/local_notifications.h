#pragma once

#include "providers/provider.h"

#include <QCoroTask>

namespace corvella {

class LocalNotificationPlugin;
class LocalNotificationTaps;

// The app's one local-notification service, initialised once, with the routing of every tap. Features show,
// schedule and cancel on `plugin()` after `ensureInitialized()`.
class LocalNotifications
{
public:
    static constexpr int kRecordingCallId = 7302;
    // Recording reminders take this id and the ones above it.
    static constexpr int kFirstReminderId = 900000;

    virtual ~LocalNotifications();
    // Completes once the service is initialised; callers while it runs share one initialisation and its
    // failure, which is forgotten so that the next call tries again. Throws when it fails.
    virtual QCoro::Task<> ensureInitialized() = 0;
    virtual LocalNotificationPlugin &plugin() = 0;
    virtual LocalNotificationTaps &taps() = 0;
    // Withdraws the notification with this id, shown or scheduled, once initialised. May throw.
    virtual QCoro::Task<> cancel(int id);
};

// The desktop's notification server, one service per provider scope.
extern const Provider<LocalNotifications> localNotificationsProvider;

} // namespace corvella
