#include "core/app_listeners/app_listeners.h"

#include "logging/log.h"

#include <QTimer>

namespace corvella {

SharedAudioListener::SharedAudioListener(PendingSharedAudioPathNotifier &pending, AudioImportNotifier &import,
    FlagNotifier &openImport, bool signedIn, QObject *parent)
    : QObject(parent)
    , m_pending(&pending)
    , m_import(&import)
    , m_openImport(&openImport)
    , m_signedIn(signedIn)
{
    // A file shared while a user is already signed in is imported at once rather than at the next sign-in.
    connect(&pending, &PendingSharedAudioPathNotifier::pathChanged, this, &SharedAudioListener::drain);
    drain();
}

void SharedAudioListener::setSignedIn(bool signedIn)
{
    const bool wasSignedIn = m_signedIn;
    m_signedIn = signedIn;
    if (!wasSignedIn && signedIn)
        drain();
}

void SharedAudioListener::drain()
{
    if (!m_signedIn || !m_pending || !m_pending->path())
        return;
    const QString path = *m_pending->path();
    // Cleared first, so that a later sign-in does not import the same file again.
    m_pending->set(std::nullopt);
    // After the current event has finished.
    QTimer::singleShot(0, this, [this, path] { import(path); });
}

QCoro::Task<void> SharedAudioListener::import(QString path)
{
    QPointer<AudioImportNotifier> importer = m_import;
    if (!importer)
        co_return;
    QPointer<SharedAudioListener> self(this);
    auto loading = importer->loadFromSharedFile(path);
    co_await std::move(loading);
    // The panel opens in every case and shows what the import made of the file.
    if (self && m_openImport)
        m_openImport->set(true);
}

BackgroundUploadListener::BackgroundUploadListener(BackgroundUploadService &uploads, AudioSelfHeal &selfHeal,
    ConnectivitySource &connectivity, LifecycleSource &lifecycle, ListenerTimerFactory timers, QObject *parent)
    : QObject(parent)
    , m_uploads(&uploads)
    , m_selfHeal(&selfHeal)
    , m_connectivity(&connectivity)
    , m_periodic(timers())
{
    connect(&lifecycle, &LifecycleSource::stateChanged, this, &BackgroundUploadListener::lifecycleChanged);
}

BackgroundUploadListener::~BackgroundUploadListener()
{
    m_periodic->cancel();
}

QCoro::Task<void> BackgroundUploadListener::start()
{
    if (m_started)
        co_return;
    m_started = true;
    QPointer<BackgroundUploadListener> self(this);
    QPointer<BackgroundUploadService> uploads = m_uploads;
    if (!uploads)
        co_return;
    auto starting = uploads->init();
    const bool ready = co_await std::move(starting);
    if (!self)
        co_return;
    if (!ready) {
        logLine(QStringLiteral("uploads"), QStringLiteral("upload service did not start; only resume reconciles"));
        co_return;
    }
    if (m_selfHeal)
        m_selfHeal->run(false);
    if (m_connectivity)
        m_connectivitySubscription = connect(m_connectivity, &ConnectivitySource::changed, this,
            &BackgroundUploadListener::connectionsChanged);
    m_subscribed = true;
    schedulePeriodic();
}

void BackgroundUploadListener::schedulePeriodic()
{
    m_periodic->start(keepTryingEvery, [this] {
        if (m_uploads)
            m_uploads->reconcile();
        schedulePeriodic();
    });
}

void BackgroundUploadListener::connectionsChanged(const QList<ConnectionKind> &kinds)
{
    if (m_lastKinds == kinds)
        return;
    m_lastKinds = kinds;
    if (!hasConnection(kinds))
        return;
    if (m_uploads)
        m_uploads->reconcile();
    if ((kinds.contains(ConnectionKind::wifi) || kinds.contains(ConnectionKind::ethernet)) && m_selfHeal)
        m_selfHeal->run(false);
}

void BackgroundUploadListener::authEvent(AuthChangeEvent event)
{
    if (!m_subscribed || event != AuthChangeEvent::signedIn)
        return;
    if (m_uploads)
        m_uploads->reconcile();
    if (m_selfHeal)
        m_selfHeal->run(true);
}

void BackgroundUploadListener::lifecycleChanged(AppLifecycleState state)
{
    if (state == AppLifecycleState::resumed && m_uploads)
        m_uploads->reconcile();
}

} // namespace corvella

#include "lifecycle/dbus_screen_lock_watch.h"
#include "lifecycle/window_lifecycle_source.h"

namespace corvella {

const Provider<LifecycleSource> appLifecycleProvider{"appLifecycleProvider", [](ProviderScope &) -> std::unique_ptr<LifecycleSource> {
    auto lifecycle = std::make_unique<WindowLifecycleSource>();
    // A locked screen hides the app as a minimised window does.
    auto *screenLock = new DBusScreenLockWatch(QDBusConnection::sessionBus(), lifecycle.get());
    QObject::connect(screenLock, &DBusScreenLockWatch::lockedChanged, lifecycle.get(), &WindowLifecycleSource::setScreenLocked);
    return lifecycle;
}};

} // namespace corvella
