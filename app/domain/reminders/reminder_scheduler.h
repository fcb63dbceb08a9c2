#pragma once

#include "domain/reminders/latest_only_queue.h"
#include "domain/reminders/recording_reminder.h"
#include "providers/provider_scope.h"

#include <QCoroTask>

#include <functional>

namespace corvella {

class AppLocalizations;
class LocalNotifications;
class ReminderStore;

// Turns the user's recording reminders into weekly local notifications: every synchronisation withdraws all
// reminder notifications and schedules each day of each reminder again, with a message drawn from a freshly
// shuffled set of 30. Synchronisations never overlap; while one runs only the newest request waits.
class ReminderScheduler
{
public:
    static constexpr int kFirstId = 900000;
    // Ids from kFirstId up to, not including, this one are the reminders'; others belong to the rest of the app.
    static constexpr int kEndId = 2000000000;

    // The stored app language's catalogue, for start-up before the language is loaded.
    using StoredL10n = std::function<QCoro::Task<const AppLocalizations *>()>;

    ReminderScheduler(LocalNotifications &notifications, ReminderStore &store, StoredL10n storedL10n);

    static bool isReminderId(int id) { return id >= kFirstId && id < kEndId; }
    static int notificationId(int reminderId, int weekday) { return kFirstId + 10 * reminderId + weekday; }
    // The text a tap hands back: it opens Home.
    static QString payload();

    // Schedules exactly these reminders (no catalogue: the current language's). Fails when this run, or the
    // later one that covered it, could not schedule everything.
    QCoro::Task<> sync(RecordingReminders reminders, const AppLocalizations *l10n);
    // Reschedules the current user's stored reminders; never fails (logged).
    QCoro::Task<> resyncFromStore(const AppLocalizations *l10n);
    // Withdraws every reminder notification; never fails (logged).
    QCoro::Task<> cancelAll();

private:
    struct SyncJob
    {
        RecordingReminders reminders;
        const AppLocalizations *l10n = nullptr;
    };

    QCoro::Task<> syncNow(SyncJob job);

    LocalNotifications &m_notifications;
    ReminderStore &m_store;
    StoredL10n m_storedL10n;
    LatestOnlyQueue<SyncJob> m_queue;
};

// The app's one scheduler.
extern const Provider<ReminderScheduler> reminderSchedulerProvider;

} // namespace corvella
