#pragma once

#include "domain/reminders/recording_reminder.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace corvella {

class Latch;

enum class ReminderAddResult {
    added,
    // An equal reminder exists; nothing changed.
    duplicate,
    // Not saved, or saved but not handed to the scheduler.
    notScheduled,
};

// The signed-in user's reminder list: edits it, saves it and hands every new list to the scheduler. Every
// operation first waits for the first load, so edits made meanwhile apply to the loaded list. A bool result is
// true when the new list was saved and scheduled; signed out (no uid) the list is empty and every edit refused.
class RecordingRemindersController : public QObject
{
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<RecordingReminders>(QString uid)>;
    using Save = std::function<QCoro::Task<bool>(RecordingReminders reminders, QString uid)>;
    using Sync = std::function<QCoro::Task<>(RecordingReminders reminders)>;

    RecordingRemindersController(std::optional<QString> uid, Load load, Save save, Sync sync, QObject *parent = nullptr);
    ~RecordingRemindersController() override;

    const std::optional<QString> &uid() const { return m_uid; }
    const RecordingReminders &reminders() const { return m_reminders; }
    bool loaded() const;

    static inline const QList<int> kWorkdays{1, 2, 3, 4, 5};

    QCoro::Task<ReminderAddResult> add(QTime time, QList<int> days);
    QCoro::Task<bool> remove(int id);
    // The Undo of a delete: back in id order; under a fresh id when its own was taken meanwhile. Changes
    // nothing (true) when an equal reminder is already there.
    QCoro::Task<bool> restore(RecordingReminder reminder);
    QCoro::Task<bool> toggleDay(int id, int weekday);
    QCoro::Task<bool> setTime(int id, QTime time);

signals:
    void remindersChanged();
    void loadedChanged();

private:
    QCoro::Task<void> loadFirst();
    QCoro::Task<void> untilReady();
    QCoro::Task<bool> update(int id, std::function<RecordingReminder(const RecordingReminder &)> change);
    QCoro::Task<bool> commit(RecordingReminders next);
    int nextId() const;

    std::optional<QString> m_uid;
    Load m_load;
    Save m_save;
    Sync m_sync;
    RecordingReminders m_reminders;
    Latch *m_ready = nullptr;
};

} // namespace corvella
