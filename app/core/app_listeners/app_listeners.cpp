#include "core/app_listeners/app_listeners.h"
#include "core/app_listeners/background_upload_listener.h"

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
