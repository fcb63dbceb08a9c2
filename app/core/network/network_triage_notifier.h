#pragma once

#include "core/errors/network_verdict.h"
#include "core/network/is_online_notifier.h"
#include "core/network/network_triage.h"
#include "core/network/triage_timer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace corvella {

class BackendRoute;
class IsOnlineNotifier;
class RunningCheck;

// Keeps the network verdict (online, offline, blocked) for the views and re-checks it on demand, after
// failures and on a timer. At most one check runs at a time; callers during a check share it. A check's
// result counts only while the generation it started with is current: going offline moves the generation on.
class NetworkTriageNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString status READ statusName NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds throttle{8000};
    static constexpr std::chrono::milliseconds blockedRecheck{15000};
    static constexpr std::chrono::milliseconds offlineRecheck{30000};

    struct Deps
    {
        IsOnlineNotifier &online;
        BackendRoute &route;
        ProbeFunction probe;
        QList<QUrl> internetReferences;
        // The backend URL to probe while the route has no direct URL.
        QString backendUrl;
        // Milliseconds of a monotonic clock.
        std::function<qint64()> now;
        std::unique_ptr<TriageTimer> timer;
    };

    explicit NetworkTriageNotifier(Deps deps, QObject *parent = nullptr);
    ~NetworkTriageNotifier() override;

    NetworkStatus state() const { return m_verdict; }
    QString statusName() const { return networkStatusName(m_verdict); }

    QCoro::Task<NetworkStatus> recheck(bool force = false);
    // A re-check that is not forced and not awaited.
    Q_INVOKABLE void reportFailure();
    // Calls reportFailure on the live notifier, when there is one.
    static void reportTransientFailure();
    // The notifier built most recently, until it is disposed.
    static NetworkTriageNotifier *live();

    int generation() const { return m_generation; }
    bool isChecking() const { return m_running != nullptr; }

signals:
    void stateChanged(corvella::NetworkStatus status);

private:
    std::shared_ptr<RunningCheck> startCheck();
    static QCoro::Task<void> runCheck(QPointer<NetworkTriageNotifier> self, std::shared_ptr<RunningCheck> check, int generation);
    static QCoro::Task<NetworkStatus> confirmedDiagnosis(QPointer<NetworkTriageNotifier> self);
    static QCoro::Task<bool> routeAround(BackendRoute *route, ProbeFunction probe);
    static QCoro::Task<NetworkStatus> resultOf(std::shared_ptr<RunningCheck> check);
    NetworkTriage currentTriage() const;
    void set(NetworkStatus verdict);
    void goneOffline();

    IsOnlineNotifier &m_online;
    BackendRoute &m_route;
    ProbeFunction m_probe;
    QList<QUrl> m_internetReferences;
    QString m_backendUrl;
    std::function<qint64()> m_now;
    std::unique_ptr<TriageTimer> m_timer;

    NetworkStatus m_verdict = NetworkStatus::online;
    std::shared_ptr<RunningCheck> m_running;
    int m_generation = 0;
    bool m_pendingForced = false;
    std::optional<qint64> m_lastApplied;
};

} // namespace corvella
