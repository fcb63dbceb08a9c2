/*
 * Decides when the upload service reconciles and when the self-healing pass runs. The lifecycle
 * reaction is connected on construction, while connection changes, sign-ins and the periodic timer
 * count only after start() has seen the service come up. The collaborators are held by QPointer
 * and tested before use, because they may go before the listener does.
 */
#include "core/app_listeners/background_upload_listener.h"

#include "logging/log.h"

#include <QTimer>

namespace corvella {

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
    // The timer's callback captures this, so it must not fire during or after destruction.
    m_periodic->cancel();
}

QCoro::Task<void> BackgroundUploadListener::start()
{
    if (m_started)
        co_return;
    // Set before the wait, so a second call during init() returns at once; it stays set after a
    // failed init().
    m_started = true;
    QPointer<BackgroundUploadListener> self(this);
    QPointer<BackgroundUploadService> uploads = m_uploads;
    if (!uploads)
        co_return;
    auto starting = uploads->init();
    const bool ready = co_await std::move(starting);
    // The listener may be destroyed during the wait; no member may be touched before this check.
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
    // Each firing arms the next one, after the reconcile has been requested.
    m_periodic->start(keepTryingEvery, [this] {
        if (m_uploads)
            m_uploads->reconcile();
        schedulePeriodic();
    });
}

void BackgroundUploadListener::connectionsChanged(const QList<ConnectionKind> &kinds)
{
    // The first report differs from the empty optional and so gets through. Losing the connection
    // is stored as well, so wifi, none, wifi reconciles twice.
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
