#pragma once

#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

// What sign-out and the session-expired flow need from subsystems that plug in later (push, reminders, the
// audio store, the upload queue, recording). Each is a provider whose default does nothing or answers
// "none"; a subsystem replaces it at start-up with ProviderScope::overrideWith. A step may throw: the
// sign-out logs the failure and goes on.

// Disables this device's push token for the user who is signing out.
class PushTokenUnregistration
{
public:
    virtual ~PushTokenUnregistration() = default;
    virtual QCoro::Task<> unregisterToken() = 0;
};

// Cancels every scheduled recording reminder.
class ReminderCancellation
{
public:
    virtual ~ReminderCancellation() = default;
    virtual QCoro::Task<> cancelAll() = 0;
};

// The local audio store: recordings kept on the device until they are uploaded.
class LocalAudioStoreAccess
{
public:
    virtual ~LocalAudioStoreAccess() = default;
    virtual QCoro::Task<> clearAll() = 0;
    // Bytes of every recording held, uploaded or not.
    virtual QCoro::Task<qint64> totalBytes() = 0;
};

// Starts the upload of queued recordings (the kept work of the same account after a new sign-in).
class BackgroundUploadReconcile
{
public:
    virtual ~BackgroundUploadReconcile() = default;
    virtual QCoro::Task<> reconcile() = 0;
};

// Whether a recording is running or still being saved on the device. busy() stays true from the start of a
// recording until its audio is safely stored locally; busyChanged() follows every change.
class RecordingActivity : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool busy() const = 0;

signals:
    void busyChanged();
};

extern const Provider<PushTokenUnregistration> pushTokenUnregistrationProvider;
extern const Provider<ReminderCancellation> reminderCancellationProvider;
extern const Provider<LocalAudioStoreAccess> localAudioStoreAccessProvider;
extern const Provider<BackgroundUploadReconcile> backgroundUploadReconcileProvider;
extern const Provider<RecordingActivity> recordingActivityProvider;

// Waits (without blocking the event loop) until activity is no longer busy; at once when it is not.
QCoro::Task<> untilRecordingSaved(RecordingActivity &activity);

} // namespace corvella
