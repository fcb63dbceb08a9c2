/*
 * Brings the system's weekly notifications in line with a reminder list. All routes end in
 * syncNow() by way of the queue: sync() queues the list it is given, resyncFromStore() first reads
 * one from the store, and cancelAll() queues an empty one. syncNow() withdraws what is pending in
 * the reminder id range and then places one showing per reminder and weekday. Errors pass through
 * sync() to its caller, while the other two log them.
 */
#include "domain/reminders/reminder_scheduler.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/local_notifications/local_notification_plugin.h"
#include "core/local_notifications/local_notifications.h"
#include "core/providers/platform_providers.h"
#include "domain/reminders/reminder_messages.h"
#include "domain/reminders/reminder_store.h"
#include "logging/log.h"

#include <algorithm>
#include <random>

namespace corvella {

namespace {

const QString kSchedulerTag = QStringLiteral("ReminderScheduler");

// Call it only inside a catch block: the text comes from the exception being handled.
void logSchedulerFailure(const char *operation)
{
    logLine(kSchedulerTag,
            QLatin1String(operation) + QStringLiteral(" failed: ") + safeErrorText(std::current_exception()));
}

QList<ReminderMessage> shuffledReminderMessages(const AppLocalizations &l10n)
{
    QList<ReminderMessage> messages = reminderMessagesFor(l10n);
    std::mt19937 generator(std::random_device{}());
    std::shuffle(messages.begin(), messages.end(), generator);
    return messages;
}

} // namespace

ReminderScheduler::ReminderScheduler(LocalNotifications &notifications, ReminderStore &store, StoredL10n storedL10n)
    : m_notifications(notifications)
    , m_store(store)
    , m_storedL10n(std::move(storedL10n))
    , m_queue([this](SyncJob job) { return syncNow(std::move(job)); })
{
}

QString ReminderScheduler::payload()
{
    return QStringLiteral(R"({"link":"/","type":"recording_reminder"})");
}

QCoro::Task<> ReminderScheduler::sync(RecordingReminders reminders, const AppLocalizations *l10n)
{
    SyncJob job{std::move(reminders), l10n};
    auto running = m_queue.run(std::move(job));
    co_await std::move(running);
}

QCoro::Task<> ReminderScheduler::resyncFromStore(const AppLocalizations *l10n)
{
    try {
        auto loading = m_store.load(std::nullopt);
        RecordingReminders reminders = co_await std::move(loading);
        // An empty list still has to withdraw old notifications, unless the store was never used;
        // then the run ends before the notification plugin is initialised.
        if (reminders.isEmpty()) {
            auto asking = m_store.everUsed();
            if (!co_await std::move(asking))
                co_return;
        }
        const AppLocalizations *catalogue = l10n;
        // The stored language is read only when the caller brought no catalogue. If the result is
        // null too, syncNow() falls back to the current locale.
        if (!catalogue && m_storedL10n) {
            auto reading = m_storedL10n();
            catalogue = co_await std::move(reading);
        }
        auto syncing = sync(std::move(reminders), catalogue);
        co_await std::move(syncing);
    } catch (...) {
        logSchedulerFailure("resync");
    }
}

QCoro::Task<> ReminderScheduler::cancelAll()
{
    try {
        auto asking = m_store.everUsed();
        if (!co_await std::move(asking))
            co_return;
        auto syncing = sync(RecordingReminders{}, nullptr);
        co_await std::move(syncing);
    } catch (...) {
        logSchedulerFailure("cancelAll");
    }
}

QCoro::Task<> ReminderScheduler::syncNow(SyncJob job)
{
    auto initialising = m_notifications.ensureInitialized();
    co_await std::move(initialising);
    LocalNotificationPlugin &plugin = m_notifications.plugin();
    // Matching by id range also finds notifications of reminders that are no longer in the list,
    // and leaves the app's other notifications alone.
    for (const LocalNotificationRequest &pending : plugin.pendingRequests()) {
        if (isReminderId(pending.id))
            plugin.cancel(pending.id);
    }
    const bool anyDay = std::any_of(job.reminders.begin(), job.reminders.end(),
                                    [](const RecordingReminder &reminder) { return !reminder.days.isEmpty(); });
    // Checked after the withdrawal, so an empty list, or one without any days, works as a plain
    // cancel.
    if (!anyDay)
        co_return;
    // The plugin places each weekly showing in the system's time zone (UTC when it has none) and moves a time
    // a change to summer time skips to the far side of the jump.
    const QList<ReminderMessage> messages = shuffledReminderMessages(job.l10n ? *job.l10n : l10nForCurrentLocale());
    qsizetype next = 0;
    for (const RecordingReminder &reminder : job.reminders) {
        for (int weekday : reminder.days) {
            // The counter runs on across reminders, so texts repeat only when the messages are
            // used up: with 30 of them, counter 30 wraps to index 0.
            const ReminderMessage &message = messages.at(next++ % messages.size());
            LocalNotificationRequest request;
            // Reminder 3 on weekday 5 gets 900000 + 30 + 5 = 900035. The weekday must stay a
            // single digit, or ids would run into those of reminder 4.
            request.id = notificationId(reminder.id, weekday);
            request.title = message.title;
            request.body = message.body;
            request.payload = payload();
            plugin.scheduleWeekly(request, WeeklyTime{weekday, reminder.time()});
        }
    }
}

const Provider<ReminderScheduler> reminderSchedulerProvider{"reminderSchedulerProvider", [](ProviderScope &scope) {
    // The callback runs long after this scope call, so it captures the keychain store itself,
    // which must outlive the scheduler.
    KeychainStore *keychain = &scope.read(keychainStoreProvider);
    return std::make_unique<ReminderScheduler>(scope.read(localNotificationsProvider), scope.read(reminderStoreProvider),
                                               [keychain]() { return l10nForStoredLocale(*keychain); });
}};

} // namespace corvella
