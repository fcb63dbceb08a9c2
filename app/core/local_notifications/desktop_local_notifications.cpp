/*
 * Ties the notifier, the plugin and the tap routing together. ensureInitialized goes through
 * LocalNotificationTaps, which calls back into registerService; only after that has succeeded do
 * taps travel from the plugin to the handlers held by m_taps.
 */
#include "core/local_notifications/desktop_local_notifications.h"

#include "core/l10n/app_localizations.h"
#include "desktop_notifications/desktop_notifier.h"

namespace corvella {

// The delegated constructor binds its references while the parameter still owns the notifier;
// ownership moves to the member afterwards, and the object itself stays where it is.
DesktopLocalNotifications::DesktopLocalNotifications(std::unique_ptr<DesktopNotifier> notifier)
    : DesktopLocalNotifications(*notifier)
{
    m_ownNotifier = std::move(notifier);
}

DesktopLocalNotifications::DesktopLocalNotifications(DesktopNotifier &notifier)
    : m_notifier(notifier)
    , m_plugin(std::make_unique<DesktopLocalNotificationPlugin>(notifier))
    , m_taps(std::make_unique<LocalNotificationTaps>([this] { return registerService(); }))
{
}

DesktopLocalNotifications::~DesktopLocalNotifications()
{
    // The plugin lets go of the notifier before an owned notifier goes.
    m_plugin.reset();
}

QCoro::Task<> DesktopLocalNotifications::ensureInitialized()
{
    return m_taps->ensureRegistered();
}

QCoro::Task<> DesktopLocalNotifications::registerService()
{
    // Throws without a server; the registration is then tried again by the next caller.
    co_await m_notifier.capabilities();
    m_plugin->defineCategory(LocalNotificationTaps::kCallPayload,
        {{LocalNotificationTaps::kResumeAction,
          l10nText(QStringLiteral("Resume"), QStringLiteral("ဆက်သွင်းမယ်"), "recording call notice")},
         {LocalNotificationTaps::kFinishAction,
          l10nText(QStringLiteral("Finish"), QStringLiteral("အပြီးသတ်မယ်"), "recording call notice")}});
    // The callback can hold a raw pointer because the destructor resets m_plugin while m_taps
    // still exists.
    LocalNotificationTaps *taps = m_taps.get();
    m_plugin->setTapCallback([taps](const QString &payload, const QString &actionId) { taps->tapped(payload, actionId); });
}

} // namespace corvella
