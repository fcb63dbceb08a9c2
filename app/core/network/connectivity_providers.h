/*
 * Declares the providers of the connectivity chain and the notifier at its end, which merges the
 * platform's online flag with the triage verdict into one status. The status is cached, so readers
 * get the last computed value and stateChanged follows only a real change.
 */
#pragma once

#include "connectivity/connectivity_source.h"
#include "core/errors/network_verdict.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "core/network/network_triage_notifier.h"
#include "providers/provider_scope.h"
#include "core/network/offline_banner_collapsed.h"

#include <QObject>
#include <QPointer>

namespace corvella {

// offline while the platform reports no connection, otherwise the verdict of network triage.
class NetworkStatusNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)
public:
    NetworkStatusNotifier(IsOnlineNotifier &online, NetworkTriageNotifier &triage, QObject *parent = nullptr);

    NetworkStatus state() const { return m_status; }
    QString statusName() const { return networkStatusName(m_status); }

signals:
    void stateChanged(corvella::NetworkStatus status);

private:
    void update();

    // Guarded pointers, since the notifier owns neither source: one that has been destroyed counts
    // as online in update.
    QPointer<IsOnlineNotifier> m_online;
    QPointer<NetworkTriageNotifier> m_triage;
    NetworkStatus m_status = NetworkStatus::online;
};

// The platform's connectivity service.
extern const Provider<ConnectivitySource> connectivitySourceProvider;
extern const Provider<ConnectivityNotifier> connectivityProvider;
extern const Provider<IsOnlineNotifier> isOnlineProvider;
extern const Provider<NetworkTriageNotifier> networkTriageProvider;
extern const Provider<NetworkStatusNotifier> networkStatusProvider;

} // namespace corvella
