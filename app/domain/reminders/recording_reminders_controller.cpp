/*
 * Holds one user's reminder list in memory and sends every edit down one path: wait for the first
 * load, change a copy of the list, and pass the copy to commit(), which shows it, saves it and
 * hands it to the scheduler. The edits share m_reminders and the m_ready latch, which opens once
 * the load has ended, well or badly. Because each edit suspends while it waits, it reads
 * m_reminders only after the wait.
 */
#include "domain/reminders/recording_reminders_controller.h"

#include "core/errors/error_helpers.h"
#include "core/state/latch.h"
#include "logging/log.h"

#include <QCoroSignal>

#include <algorithm>

namespace corvella {

RecordingRemindersController::RecordingRemindersController(std::optional<QString> uid, Load load, Save save, Sync sync,
                                                           QObject *parent)
    : QObject(parent)
    , m_uid(std::move(uid))
    , m_load(std::move(load))
    , m_save(std::move(save))
    , m_sync(std::move(sync))
    , m_ready(new Latch(this))
{
    // The task of loadFirst() is dropped: a QCoro task starts at once and goes on without its
    // handle. With no uid or no load function there is nothing to wait for, so the latch opens
    // here and later edits don't hang.
    if (m_uid && m_load)
        loadFirst();
    else
        m_ready->open();
}

RecordingRemindersController::~RecordingRemindersController() = default;

bool RecordingRemindersController::loaded() const
{
    return m_ready->isOpen();
}

QCoro::Task<void> RecordingRemindersController::loadFirst()
{
    // The controller can be deleted while the load is awaited; the pointer then turns null and no
    // member is touched after the resume.
    QPointer<RecordingRemindersController> self(this);
    RecordingReminders loadedList;
    // A failed load is logged and leaves loadedList empty. The latch must still open afterwards,
    // or every waiting edit would stay suspended.
    try {
        auto loading = m_load(*m_uid);
        loadedList = co_await std::move(loading);
    } catch (...) {
        logLine(QStringLiteral("Reminders"), QStringLiteral("load failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    // The list is in place before the latch opens, so an edit resumed by the opening builds on the
    // loaded list and not on the empty one.
    m_reminders = std::move(loadedList);
    m_ready->open();
    emit remindersChanged();
    emit loadedChanged();
}

QCoro::Task<void> RecordingRemindersController::untilReady()
{
    // The signal wait catches only a future emission, so an already open latch has to be checked
    // first.
    if (!m_ready->isOpen())
        co_await qCoro(m_ready, &Latch::opened);
}

// One above the largest id: an empty list gives 1, ids 1, 2 and 5 give 6. Gaps are not filled, but
// the largest id is handed out again once its reminder is removed.
int RecordingRemindersController::nextId() const
{
    int largest = 0;
    for (const RecordingReminder &reminder : m_reminders)
        largest = std::max(largest, reminder.id);
    return largest + 1;
}

QCoro::Task<ReminderAddResult> RecordingRemindersController::add(QTime time, QList<int> days)
{
    auto waiting = untilReady();
    co_await std::move(waiting);
    // The id is taken after the wait; before the load the list is empty and the answer would be 1.
    const RecordingReminder candidate{nextId(), time.hour(), time.minute(), uniqueWeekdays(days)};
    const bool exists = std::any_of(m_reminders.begin(), m_reminders.end(),
                                    [&candidate](const RecordingReminder &r) { return r.sameSlotAs(candidate); });
    if (exists)
        co_return ReminderAddResult::duplicate;
    RecordingReminders next = m_reminders;
    next.append(candidate);
    auto committing = commit(std::move(next));
    co_return co_await std::move(committing) ? ReminderAddResult::added : ReminderAddResult::notScheduled;
}

QCoro::Task<bool> RecordingRemindersController::remove(int id)
{
    auto waiting = untilReady();
    co_await std::move(waiting);
    RecordingReminders next = m_reminders;
    // An unknown id removes nothing, and the unchanged list is still saved and scheduled again.
    next.removeIf([id](const RecordingReminder &reminder) { return reminder.id == id; });
    auto committing = commit(std::move(next));
    co_return co_await std::move(committing);
}

QCoro::Task<bool> RecordingRemindersController::restore(RecordingReminder reminder)
{
    auto waiting = untilReady();
    co_await std::move(waiting);
    const bool equalThere = std::any_of(m_reminders.begin(), m_reminders.end(),
                                        [&reminder](const RecordingReminder &r) { return r.sameSlotAs(reminder); });
    if (equalThere)
        co_return true;
    // Its id went to a reminder added after the delete: it comes back under a fresh one rather than not at all.
    const bool idTaken = std::any_of(m_reminders.begin(), m_reminders.end(),
                                     [&reminder](const RecordingReminder &r) { return r.id == reminder.id; });
    // With ids 1 and 2, delete 2 and add another: the new one gets 2, so the restored reminder
    // becomes 3.
    if (idTaken)
        reminder.id = nextId();
    RecordingReminders next = m_reminders;
    next.append(reminder);
    // The append puts the reminder last; sorting brings id 1 restored to 2 and 3 back to the
    // front.
    std::stable_sort(next.begin(), next.end(),
                     [](const RecordingReminder &a, const RecordingReminder &b) { return a.id < b.id; });
    auto committing = commit(std::move(next));
    co_return co_await std::move(committing);
}

QCoro::Task<bool> RecordingRemindersController::toggleDay(int id, int weekday)
{
    // The callback runs after update() has waited, so it captures the weekday by value. Taking
    // away the last day keeps the reminder in the list, but the scheduler then has no day to place
    // for it.
    auto updating = update(id, [weekday](const RecordingReminder &reminder) {
        QList<int> days = reminder.days;
        if (days.contains(weekday))
            days.removeAll(weekday);
        else
            days.append(weekday);
        return reminder.copyWith(std::nullopt, std::nullopt, days);
    });
    co_return co_await std::move(updating);
}

QCoro::Task<bool> RecordingRemindersController::setTime(int id, QTime time)
{
    auto updating = update(id, [time](const RecordingReminder &reminder) {
        return reminder.copyWith(time.hour(), time.minute(), std::nullopt);
    });
    co_return co_await std::move(updating);
}

QCoro::Task<bool> RecordingRemindersController::update(int id,
                                                       std::function<RecordingReminder(const RecordingReminder &)> change)
{
    auto waiting = untilReady();
    co_await std::move(waiting);
    RecordingReminders next = m_reminders;
    for (RecordingReminder &reminder : next) {
        if (reminder.id == id)
            reminder = change(reminder);
    }
    auto committing = commit(std::move(next));
    co_return co_await std::move(committing);
}

QCoro::Task<bool> RecordingRemindersController::commit(RecordingReminders next)
{
    // Refused before m_reminders is touched, so nothing is shown or signalled without a user.
    if (!m_uid)
        co_return false;
    QPointer<RecordingRemindersController> self(this);
    // The screen shows the change at once; a failed save or scheduling keeps it shown and reports false.
    m_reminders = next;
    emit remindersChanged();
    const QString uid = *m_uid;
    auto saving = m_save(next, uid);
    // A false result doesn't stop the scheduling below; it is kept and returned at the end, so
    // true needs both steps to succeed.
    const bool saved = co_await std::move(saving);
    // m_sync is a member, so it can't be called once the controller is gone.
    if (!self)
        co_return false;
    try {
        auto syncing = m_sync(std::move(next));
        co_await std::move(syncing);
    } catch (...) {
        logLine(QStringLiteral("Reminders"), QStringLiteral("schedule failed: ") + safeErrorText(std::current_exception()));
        co_return false;
    }
    co_return saved;
}

} // namespace corvella
