/*
 * Keeps one reminders controller for whoever is signed in. The tracker reports a change of user to
 * rebuild(), which wires a new controller to the shared store and scheduler, swaps it in and
 * signals the change. Both are held by reference and must outlive this object.
 */
#include "domain/reminders/recording_reminders_notifier.h"

#include "core/session/session_providers.h"
#include "core/state/signed_in_user_tracker.h"
#include "domain/reminders/recording_reminders_controller.h"
#include "domain/reminders/reminder_scheduler.h"
#include "domain/reminders/reminder_store.h"

namespace corvella {

RecordingRemindersNotifier::RecordingRemindersNotifier(CurrentUserNotifier &user, ReminderStore &store,
                                                       ReminderScheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_scheduler(scheduler)
{
    m_tracker = new SignedInUserTracker(user, [this](const std::optional<QString> &uid) { rebuild(uid); }, this);
    // Called directly so that controller(), which dereferences m_controller, has an object as soon
    // as construction ends.
    rebuild(m_tracker->signedInUser());
}

RecordingRemindersNotifier::~RecordingRemindersNotifier() = default;

void RecordingRemindersNotifier::rebuild(const std::optional<QString> &uid)
{
    ReminderStore *store = &m_store;
    ReminderScheduler *scheduler = &m_scheduler;
    // The callbacks capture the store and scheduler, not this notifier. The null catalogue makes
    // the scheduler use the current language.
    auto *next = new RecordingRemindersController(
        uid, [store](QString who) { return store->load(std::move(who)); },
        [store](RecordingReminders reminders, QString who) { return store->save(std::move(reminders), std::move(who)); },
        [scheduler](RecordingReminders reminders) { return scheduler->sync(std::move(reminders), nullptr); }, this);
    // Deleted from the event loop, so listeners can still let go of the old controller during
    // controllerChanged().
    if (m_controller)
        m_controller->deleteLater();
    m_controller = next;
    emit controllerChanged();
}

const Provider<RecordingRemindersNotifier> recordingRemindersProvider{"recordingRemindersProvider", [](ProviderScope &scope) {
    return std::make_unique<RecordingRemindersNotifier>(scope.read(currentUserProvider), scope.read(reminderStoreProvider),
                                                        scope.read(reminderSchedulerProvider));
}};

} // namespace corvella
