/*
 * Lets sign-out await each hook without asking whether its subsystem is present. Until an override
 * replaces them, the provider factories build objects whose tasks finish at once, whose store
 * holds zero bytes and whose recording is never busy. The wait at the end works on whichever
 * activity it is given, so with the default one it returns without suspending.
 */
#include "core/sign_out/sign_out_hooks.h"

#include <QPointer>

#include <QCoroSignal>

namespace corvella {

namespace {

class NoPushTokenUnregistration : public PushTokenUnregistration
{
public:
    QCoro::Task<> unregisterToken() override { co_return; }
};

class NoReminderCancellation : public ReminderCancellation
{
public:
    QCoro::Task<> cancelAll() override { co_return; }
};

class NoLocalAudioStore : public LocalAudioStoreAccess
{
public:
    QCoro::Task<> clearAll() override { co_return; }
    QCoro::Task<qint64> totalBytes() override { co_return 0; }
};

class NoBackgroundUploadReconcile : public BackgroundUploadReconcile
{
public:
    QCoro::Task<> reconcile() override { co_return; }
};

class NoRecordingActivity : public RecordingActivity
{
public:
    bool busy() const override { return false; }
};

} // namespace

// The lambda spells out the interface as its return type; otherwise a pointer to the default class
// would be deduced.
const Provider<PushTokenUnregistration> pushTokenUnregistrationProvider{"pushTokenUnregistrationProvider",
    [](ProviderScope &) -> std::unique_ptr<PushTokenUnregistration> { return std::make_unique<NoPushTokenUnregistration>(); }};

const Provider<ReminderCancellation> reminderCancellationProvider{"reminderCancellationProvider",
    [](ProviderScope &) -> std::unique_ptr<ReminderCancellation> { return std::make_unique<NoReminderCancellation>(); }};

const Provider<LocalAudioStoreAccess> localAudioStoreAccessProvider{"localAudioStoreAccessProvider",
    [](ProviderScope &) -> std::unique_ptr<LocalAudioStoreAccess> { return std::make_unique<NoLocalAudioStore>(); }};

const Provider<BackgroundUploadReconcile> backgroundUploadReconcileProvider{"backgroundUploadReconcileProvider",
    [](ProviderScope &) -> std::unique_ptr<BackgroundUploadReconcile> { return std::make_unique<NoBackgroundUploadReconcile>(); }};

const Provider<RecordingActivity> recordingActivityProvider{"recordingActivityProvider",
    [](ProviderScope &) -> std::unique_ptr<RecordingActivity> { return std::make_unique<NoRecordingActivity>(); }};

QCoro::Task<> untilRecordingSaved(RecordingActivity &activity)
{
    // Becomes null if the activity is destroyed, which ends the loop instead of calling busy() on
    // a dead object.
    QPointer<RecordingActivity> watched(&activity);
    // Checked again after each signal, because busyChanged() reports changes in both directions
    // and does not by itself mean idle.
    while (watched && watched->busy())
        co_await qCoro(watched.data(), &RecordingActivity::busyChanged);
}

} // namespace corvella
