/*
 * Builds the chain that turns the platform's connectivity reports into one network status: the
 * providers hand each stage to the next through the scope, from source to online flag to triage to
 * combined status. NetworkStatusNotifier listens to the online flag and to triage, and recomputes
 * from both when either signals.
 */
#include "core/network/connectivity_providers.h"
#include "core/network/is_online_notifier.h"

#include "connectivity/network_information_connectivity_source.h"
#include "core/config/env.h"
#include "core/network/backend_route.h"

#include <QElapsedTimer>

namespace corvella {
namespace {

// Counts from the first call. Triage only compares two readings to throttle its re-checks, so a
// change of the wall clock has no effect on it.
qint64 monotonicMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// Empty until the environment is loaded; triage then cannot tell blocked from offline and reports
// offline when the backend does not answer.
QList<QUrl> probeUrls()
{
    QList<QUrl> urls;
    if (!Env::isLoaded())
        return urls;
    for (const QString &text : Env::connectivityProbeUrls())
        urls.append(QUrl(text));
    return urls;
}

} // namespace

const Provider<ConnectivitySource> connectivitySourceProvider{"connectivitySourceProvider", [](ProviderScope &) -> std::unique_ptr<ConnectivitySource> {
    return std::make_unique<NetworkInformationConnectivitySource>();
}};

const Provider<ConnectivityNotifier> connectivityProvider{"connectivityProvider", [](ProviderScope &scope) {
    return std::make_unique<ConnectivityNotifier>(scope.read(connectivitySourceProvider));
}};

const Provider<IsOnlineNotifier> isOnlineProvider{"isOnlineProvider", [](ProviderScope &scope) {
    return std::make_unique<IsOnlineNotifier>(scope.read(connectivityProvider));
}};

const Provider<NetworkTriageNotifier> networkTriageProvider{"networkTriageProvider", [](ProviderScope &scope) {
    return std::make_unique<NetworkTriageNotifier>(NetworkTriageNotifier::Deps{
        scope.read(isOnlineProvider),
        BackendRoute::instance(),
        &NetworkTriage::httpProbe,
        probeUrls(),
        Env::isLoaded() ? Env::supabaseUrl() : QString(),
        &monotonicMs,
        std::make_unique<QtTriageTimer>(),
    });
}};

const Provider<NetworkStatusNotifier> networkStatusProvider{"networkStatusProvider", [](ProviderScope &scope) {
    return std::make_unique<NetworkStatusNotifier>(scope.read(isOnlineProvider), scope.read(networkTriageProvider));
}};

NetworkStatusNotifier::NetworkStatusNotifier(IsOnlineNotifier &online, NetworkTriageNotifier &triage, QObject *parent)
    : QObject(parent)
    , m_online(&online)
    , m_triage(&triage)
{
    connect(&online, &IsOnlineNotifier::changed, this, &NetworkStatusNotifier::update);
    connect(&triage, &NetworkTriageNotifier::stateChanged, this, &NetworkStatusNotifier::update);
    m_status = (!online.isOnline()) ? NetworkStatus::offline : triage.state();
}

// The platform's offline outranks the triage verdict. When the connection drops, both sources can
// signal, but the comparison with m_status lets only the first through. When it returns, triage
// still holds offline until its check is done, so the status stays offline until then.
void NetworkStatusNotifier::update()
{
    const NetworkStatus status = (m_online && !m_online->isOnline())
        ? NetworkStatus::offline
        : (m_triage ? m_triage->state() : NetworkStatus::online);
    if (status == m_status)
        return;
    m_status = status;
    emit stateChanged(status);
}

} // namespace corvella
