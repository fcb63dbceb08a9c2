#pragma once

#include "core/errors/network_verdict.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>

#include <chrono>
#include <functional>

namespace corvella {

// Tests one URL within a time limit: true when anything at all answered.
using ProbeFunction = std::function<QCoro::Task<bool>(QUrl url, std::chrono::milliseconds timeout)>;

// One set of probes that tells why the backend cannot be reached: the device is offline (nothing answers),
// the network blocks the backend (the public connectivity checks answer, the backend does not), or it is
// online (the backend's health endpoint answers, whatever its status).
class NetworkTriage
{
public:
    static constexpr std::chrono::milliseconds backendTimeout{6000};
    static constexpr std::chrono::milliseconds internetTimeout{4000};
    static constexpr const char *userAgent = "Corvella-reachability";

    NetworkTriage(QUrl backendHealth, QList<QUrl> internetReferences, ProbeFunction probe);

    QCoro::Task<NetworkStatus> diagnose() const;
    // The URL probed with the backend time-out.
    QCoro::Task<bool> answers(QUrl url) const;

    const QUrl &backendHealth() const { return m_backendHealth; }

    // A real HTTP GET, no redirects followed; every step bounded by the time-out. Never throws.
    static QCoro::Task<bool> httpProbe(QUrl url, std::chrono::milliseconds timeout);
    // Runs a probe; one that throws counts as unreachable.
    static QCoro::Task<bool> safeProbe(ProbeFunction probe, QUrl url, std::chrono::milliseconds timeout);

    static QCoro::Task<NetworkStatus> diagnose(QUrl backendHealth, QList<QUrl> internetReferences, ProbeFunction probe);

private:
    QUrl m_backendHealth;
    QList<QUrl> m_internetReferences;
    ProbeFunction m_probe;
};

} // namespace corvella
