#pragma once

#include "domain/settings/first_run/push_permission.h"
#include "push/push_messaging_client.h"

#include <QPointer>

#include <functional>

namespace corvella {

class ProviderScope;

// The app's permission to show notifications on this desktop, read through the push client. Nothing on a
// desktop asks for it, so "not determined" never comes and turning it on means opening the desktop's
// notification settings. Each reading keeps push registration in step: enabled resets the nudges and
// registers the device, disabled tells the push service that notifications are off.
class DesktopPushPermission : public PushPermissionController
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<QCoro::Task<void>()> whenEnabled;
        std::function<QCoro::Task<void>()> whenDisabled;
        // Opens the desktop's notification settings; false when it could not.
        std::function<bool()> openSettings;
        // Whether a notification service answers at all, asked while notifications are off; none counts as
        // answering.
        std::function<QCoro::Task<bool>()> serverAnswers;
    };

    DesktopPushPermission(PushMessagingClient &client, Hooks hooks, QObject *parent = nullptr);

    PushPermissionStatus status() const override { return m_status; }
    bool canAskInPlace() const override { return m_canAskInPlace; }
    bool canTurnOn() const override { return m_canTurnOn; }
    QCoro::Task<void> refresh() override;
    QCoro::Task<bool> enable() override;

    static PushPermissionStatus statusOf(PushAuthorizationStatus authorization);

private:
    QPointer<PushMessagingClient> m_client;
    Hooks m_hooks;
    PushPermissionStatus m_status = PushPermissionStatus::unknown;
    bool m_canAskInPlace = false;
    bool m_canTurnOn = true;
};

// The permission behind pushPermissionProvider: the notifications page's banner, the to-do settings, the
// first-run nudge and the reminders all read this one.
void installDesktopPushPermission(ProviderScope &scope);

} // namespace corvella
