#pragma once

#include "connectivity/connectivity_source.h"
#include "core/app_listeners/shared_items.h"
#include "core/app_listeners/upload_services.h"
#include "core/network/triage_timer.h"
#include "backend_client/session.h"
#include "lifecycle/lifecycle_source.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// Hands a file shared into the app to the audio import flow once a user is signed in: on the change from no
// user to a user, and at once when a path arrives while a user is signed in.
class SharedAudioListener : public QObject
{
    Q_OBJECT
public:
    SharedAudioListener(PendingSharedAudioPathNotifier &pending, AudioImportNotifier &import, FlagNotifier &openImport,
        bool signedIn, QObject *parent = nullptr);

    // The current user changed; signedIn tells whether there is one now.
    void setSignedIn(bool signedIn);

private:
    void drain();
    QCoro::Task<void> import(QString path);

    QPointer<PendingSharedAudioPathNotifier> m_pending;
    QPointer<AudioImportNotifier> m_import;
    QPointer<FlagNotifier> m_openImport;
    bool m_signedIn = false;
};

// Makes the periodic timer; tests pass one that runs on a fake clock.
using ListenerTimerFactory = std::function<std::unique_ptr<TriageTimer>()>;

} // namespace corvella

namespace corvella {

// The application's lifecycle, following the main window once a view has given it one.
extern const Provider<LifecycleSource> appLifecycleProvider;

} // namespace corvella
