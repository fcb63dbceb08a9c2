#pragma once

#include "core/app_listeners/app_listeners.h"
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

// Keeps the background upload queue moving: starts the upload service, runs the self-healing pass, and asks
// for a reconcile when the app is resumed, when a connection appears, on sign-in and every 60 s.
class BackgroundUploadListener : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds keepTryingEvery{60000};

    BackgroundUploadListener(BackgroundUploadService &uploads, AudioSelfHeal &selfHeal, ConnectivitySource &connectivity,
        LifecycleSource &lifecycle, ListenerTimerFactory timers, QObject *parent = nullptr);
    ~BackgroundUploadListener() override;

    // Call once the first frame is drawn: waits for the upload service, then subscribes. Without a started
    // service only the lifecycle reaction remains.
    QCoro::Task<void> start();
    // An authentication event of the backend client.
    void authEvent(AuthChangeEvent event);

    bool subscribed() const { return m_subscribed; }

private:
    void connectionsChanged(const QList<ConnectionKind> &kinds);
    void lifecycleChanged(AppLifecycleState state);
    void schedulePeriodic();

    QPointer<BackgroundUploadService> m_uploads;
    QPointer<AudioSelfHeal> m_selfHeal;
    QPointer<ConnectivitySource> m_connectivity;
    std::unique_ptr<TriageTimer> m_periodic;
    std::optional<QList<ConnectionKind>> m_lastKinds;
    QMetaObject::Connection m_connectivitySubscription;
    bool m_started = false;
    bool m_subscribed = false;
};

} // namespace corvella
