#pragma once

#include "core/sign_out/sign_out_hooks.h"

namespace corvella {

class ReminderScheduler;

// Sign-out withdraws every reminder notification, so nothing nudges a signed-out computer.
class SchedulerReminderCancellation : public ReminderCancellation
{
public:
    explicit SchedulerReminderCancellation(ReminderScheduler &scheduler);
    QCoro::Task<> cancelAll() override;

private:
    ReminderScheduler &m_scheduler;
};

// The sign-out's cancel step goes to the app's reminder scheduler.
void installReminderCancellation(ProviderScope &scope);

// Reschedules the stored reminders of the current user without waiting (start-up, the shell, a new app
// language: "en" or "my", empty for the stored language). Never fails: failures are logged.
void startReminderResync(ProviderScope &scope, const QString &languageCode);

} // namespace corvella
