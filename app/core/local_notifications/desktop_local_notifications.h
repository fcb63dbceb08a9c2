#pragma once

#include "core/local_notifications/desktop_local_notification_plugin.h"
#include "core/local_notifications/local_notification_taps.h"
#include "core/local_notifications/local_notifications.h"

#include <memory>

namespace corvella {

class DesktopNotifier;

// Local notifications on the desktop's notification server. Initialising asks the server what it offers
// (which fails without one) and defines the recording-call notice's buttons in the app language of that
// moment.
class DesktopLocalNotifications : public LocalNotifications
{
public:
    // notifier: owned when given as a unique pointer; a test may pass one it keeps.
    explicit DesktopLocalNotifications(std::unique_ptr<DesktopNotifier> notifier);
    explicit DesktopLocalNotifications(DesktopNotifier &notifier);
    ~DesktopLocalNotifications() override;

    QCoro::Task<> ensureInitialized() override;
    LocalNotificationPlugin &plugin() override { return *m_plugin; }
    LocalNotificationTaps &taps() override { return *m_taps; }
    DesktopLocalNotificationPlugin &desktopPlugin() { return *m_plugin; }

private:
    QCoro::Task<> registerService();

    std::unique_ptr<DesktopNotifier> m_ownNotifier;
    DesktopNotifier &m_notifier;
    std::unique_ptr<DesktopLocalNotificationPlugin> m_plugin;
    std::unique_ptr<LocalNotificationTaps> m_taps;
};

} // namespace corvella
