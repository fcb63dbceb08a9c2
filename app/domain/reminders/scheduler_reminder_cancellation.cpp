#include "domain/reminders/scheduler_reminder_cancellation.h"

#include "core/l10n/app_localizations.h"
#include "domain/reminders/reminder_scheduler.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroTask>

namespace corvella {

SchedulerReminderCancellation::SchedulerReminderCancellation(ReminderScheduler &scheduler)
    : m_scheduler(scheduler)
{
}

QCoro::Task<> SchedulerReminderCancellation::cancelAll()
{
    auto cancelling = m_scheduler.cancelAll();
    co_await std::move(cancelling);
}

void installReminderCancellation(ProviderScope &scope)
{
    scope.overrideWith(reminderCancellationProvider, [](ProviderScope &own) -> std::unique_ptr<ReminderCancellation> {
        return std::make_unique<SchedulerReminderCancellation>(own.read(reminderSchedulerProvider));
    });
}

void startReminderResync(ProviderScope &scope, const QString &languageCode)
{
    try {
        ReminderScheduler &scheduler = scope.read(reminderSchedulerProvider);
        const AppLocalizations *l10n = languageCode.isEmpty() ? nullptr : &lookupAppLocalizations(resolveSupported(languageCode));
        // The scheduler lives as long as the scope, which outlives the app's event loop.
        QCoro::connect(scheduler.resyncFromStore(l10n), &scope, [] {});
    } catch (...) {
        // A scope without the app's services (a view test's) has no reminders to resync.
        logLine(QStringLiteral("ReminderScheduler"), QStringLiteral("resync not started: ") + currentExceptionText());
    }
}

} // namespace corvella
