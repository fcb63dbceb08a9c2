#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace corvella {

class RecordingRemindersController;
class ReminderScheduler;
class ReminderStore;
class SignedInUserTracker;
class CurrentUserNotifier;

// The signed-in user's reminders controller, made again whenever another user (or nobody) is signed in, so
// each user edits only their own list.
class RecordingRemindersNotifier : public QObject
{
    Q_OBJECT
public:
    RecordingRemindersNotifier(CurrentUserNotifier &user, ReminderStore &store, ReminderScheduler &scheduler,
                               QObject *parent = nullptr);
    ~RecordingRemindersNotifier() override;

    RecordingRemindersController &controller() const { return *m_controller; }

signals:
    // controller() is a new one; the old one is deleted later.
    void controllerChanged();

private:
    void rebuild(const std::optional<QString> &uid);

    ReminderStore &m_store;
    ReminderScheduler &m_scheduler;
    SignedInUserTracker *m_tracker = nullptr;
    QPointer<RecordingRemindersController> m_controller;
};

extern const Provider<RecordingRemindersNotifier> recordingRemindersProvider;

} // namespace corvella
