/*
 * Tracks whether desktop notifications are allowed and lets the user turn them on. refresh reads
 * the messaging client, publishes three values together and then runs the hook for the enabled or
 * disabled state; enable either asks in place or opens the system settings. The install function
 * supplies hooks that register or disable push, and gives the first-run neighbours access to the
 * same controller. Since nearly every step waits, objects are held weakly and tested again after a
 * wait.
 */
#include "domain/notifications/desktop_push_permission.h"

#include "core/push/push_service.h"
#include "desktop_notifications/desktop_notification_permission.h"
#include "desktop_notifications/freedesktop_notifier.h"
#include "domain/settings/first_run/first_run_neighbours.h"
#include "domain/settings/first_run/notification_nudge_store.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

const QString kPushPermissionTag = QStringLiteral("PushPermission");

} // namespace

DesktopPushPermission::DesktopPushPermission(PushMessagingClient &client, Hooks hooks, QObject *parent)
    : PushPermissionController(parent)
    , m_client(&client)
    , m_hooks(std::move(hooks))
{
}

PushPermissionStatus DesktopPushPermission::statusOf(PushAuthorizationStatus authorization)
{
    // Provisional permission counts as enabled. The return after the switch covers a value outside
    // the listed ones.
    switch (authorization) {
    case PushAuthorizationStatus::denied: return PushPermissionStatus::disabled;
    case PushAuthorizationStatus::notDetermined: return PushPermissionStatus::unknown;
    case PushAuthorizationStatus::authorized:
    case PushAuthorizationStatus::provisional: return PushPermissionStatus::enabled;
    }
    return PushPermissionStatus::unknown;
}

QCoro::Task<void> DesktopPushPermission::refresh()
{
    QPointer<DesktopPushPermission> self(this);
    // These starting values stand when the client is gone or reading it throws: unknown, not
    // askable, but still possible to turn on.
    PushPermissionStatus next = PushPermissionStatus::unknown;
    bool askable = false;
    bool turnable = true;
    try {
        if (m_client) {
            const PushAuthorizationStatus authorization = co_await m_client->notificationSettings();
            next = statusOf(authorization);
            askable = authorization == PushAuthorizationStatus::notDetermined;
        }
        // Asked only for a disabled permission. Denied with no notification server gives false
        // here, which tells the views that it cannot be turned on.
        if (self && next == PushPermissionStatus::disabled && m_hooks.serverAnswers)
            turnable = co_await m_hooks.serverAnswers();
    } catch (const std::exception &error) {
        logLine(kPushPermissionTag, QStringLiteral("read failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // All three are stored before the one signal, so a listener never sees a mixture of old and
    // new.
    if (next != m_status || askable != m_canAskInPlace || turnable != m_canTurnOn) {
        m_status = next;
        m_canAskInPlace = askable;
        m_canTurnOn = turnable;
        emit statusChanged();
    }
    // Runs on every refresh, even when nothing changed, so a hook must bear repeating. It stands
    // outside the try block, so its errors reach the caller; an unknown status runs neither hook.
    if (next == PushPermissionStatus::enabled && m_hooks.whenEnabled)
        co_await m_hooks.whenEnabled();
    else if (next == PushPermissionStatus::disabled && m_hooks.whenDisabled)
        co_await m_hooks.whenDisabled();
}

// True only when the user was asked here and agreed. Opening the settings gives false, since the
// outcome is not known yet.
QCoro::Task<bool> DesktopPushPermission::enable()
{
    QPointer<DesktopPushPermission> self(this);
    try {
        if (!m_client)
            co_return false;
        const PushAuthorizationStatus now = co_await m_client->notificationSettings();
        if (!self)
            co_return false;
        if (now == PushAuthorizationStatus::notDetermined) {
            const PushAuthorizationStatus answer = co_await m_client->requestPermission();
            if (self)
                co_await refresh();
            // Judged from the answer itself and not from m_status, because the controller may have
            // gone during the wait.
            co_return statusOf(answer) == PushPermissionStatus::enabled;
        }
        // Reached once the permission has been decided either way, when there is nothing left to
        // ask in place.
        if (m_hooks.openSettings)
            m_hooks.openSettings();
    } catch (const std::exception &error) {
        logLine(kPushPermissionTag, QStringLiteral("enable failed: ") + QString::fromUtf8(error.what()));
    }
    co_return false;
}

void installDesktopPushPermission(ProviderScope &scope)
{
    scope.overrideWith(pushPermissionProvider, [](ProviderScope &inner) -> std::unique_ptr<PushPermissionController> {
        QPointer<ProviderScope> owner(&inner);
        DesktopPushPermission::Hooks hooks;
        hooks.whenEnabled = [owner]() -> QCoro::Task<void> {
            if (!owner)
                co_return;
            // Fetched before the wait into a guarded local, since the service may be destroyed
            // while the nudge store resets.
            QPointer<PushService> push(&owner->read(pushServiceProvider));
            co_await owner->read(notificationNudgeStoreProvider).reset();
            if (push)
                co_await push->registerToken();
        };
        hooks.whenDisabled = [owner]() -> QCoro::Task<void> {
            if (owner)
                co_await owner->read(pushServiceProvider).disableForPermissionOff();
        };
        hooks.openSettings = [] { return openDesktopNotificationSettings(); };
        hooks.serverAnswers = []() -> QCoro::Task<bool> {
            FreedesktopNotifier notifier(QStringLiteral("Corvella"));
            try {
                // Only whether an answer comes matters; the capabilities themselves are not used.
                auto asking = notifier.capabilities();
                co_await std::move(asking);
            } catch (const DesktopNotificationsUnavailable &) {
                co_return false;
            } catch (...) {
                // Another failure says nothing about whether a server runs: keep offering the settings.
            }
            co_return true;
        };
        auto permission = std::make_unique<DesktopPushPermission>(inner.read(pushMessagingClientProvider), std::move(hooks));
        // Starts the first read without waiting for it. If it finishes after the controller has
        // been handed over, watchers learn the status from statusChanged.
        QCoro::Task<void> reading = permission->refresh();
        return permission;
    });
    // The shell's nudge reads the same permission, and asks it again before each nudge.
    FirstRunNeighbours &neighbours = scope.read(firstRunNeighboursProvider);
    // The neighbours' callbacks may outlive the scope. Without it a refresh does nothing and the
    // status is unknown.
    QPointer<ProviderScope> owner(&scope);
    neighbours.refreshPushPermission = [owner]() -> QCoro::Task<void> {
        if (owner)
            co_await owner->read(pushPermissionProvider).refresh();
    };
    neighbours.pushPermission = [owner] {
        return owner ? owner->read(pushPermissionProvider).status() : PushPermissionStatus::unknown;
    };
}

} // namespace corvella
