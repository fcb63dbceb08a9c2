/*
 * Runs the diagnoses and keeps their verdict. A call to recheck joins a running check, gets the
 * cached verdict when throttled, or starts a new check. runCheck awaits confirmedDiagnosis, which
 * may switch the backend route, and applies the result through set, which publishes it, signals a
 * change and arms the next timed check. Both coroutines hold the notifier by QPointer and test it
 * after their waits, because it may be destroyed meanwhile.
 */
#include "core/network/network_triage_notifier.h"

#include "core/network/backend_route.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QCoroSignal>

namespace corvella {

// One check in progress; everyone who asked during it waits for the same result.
class RunningCheck : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    NetworkStatus result = NetworkStatus::online;

    void finish(NetworkStatus status)
    {
        result = status;
        done = true;
        emit finished();
    }
signals:
    void finished();
};

namespace {

QPointer<NetworkTriageNotifier> &liveNotifier()
{
    static QPointer<NetworkTriageNotifier> notifier;
    return notifier;
}

} // namespace

NetworkTriageNotifier::NetworkTriageNotifier(Deps deps, QObject *parent)
    : QObject(parent)
    , m_online(deps.online)
    , m_route(deps.route)
    , m_probe(std::move(deps.probe))
    , m_internetReferences(std::move(deps.internetReferences))
    , m_backendUrl(std::move(deps.backendUrl))
    , m_now(std::move(deps.now))
    , m_timer(deps.timer ? std::move(deps.timer) : std::make_unique<QtTriageTimer>())
{
    liveNotifier() = this;
    connect(&m_online, &IsOnlineNotifier::changed, this, [this](bool online) {
        if (online)
            recheck(true);
        else
            goneOffline();
    });
    if (m_online.isOnline()) {
        // Queued, so that construction is over before the first probe starts; until that check is
        // applied the verdict reads online.
        QMetaObject::invokeMethod(this, [this] { recheck(true); }, Qt::QueuedConnection);
    } else {
        m_verdict = NetworkStatus::offline;
        NetworkVerdict::publish(NetworkStatus::offline);
    }
}

NetworkTriageNotifier::~NetworkTriageNotifier()
{
    m_timer->cancel();
}

NetworkTriageNotifier *NetworkTriageNotifier::live()
{
    return liveNotifier().data();
}

void NetworkTriageNotifier::reportTransientFailure()
{
    if (NetworkTriageNotifier *notifier = live())
        notifier->reportFailure();
}

void NetworkTriageNotifier::reportFailure()
{
    recheck(false);
}

QCoro::Task<NetworkStatus> NetworkTriageNotifier::recheck(bool force)
{
    if (!m_online.isOnline()) {
        goneOffline();
        co_return NetworkStatus::offline;
    }
    std::shared_ptr<RunningCheck> check = m_running;
    if (check) {
        // The running check may have started before whatever prompted this call, so a forced
        // caller shares its result and a fresh check follows it.
        if (force)
            m_pendingForced = true;
    } else if (!force && m_lastApplied && m_now() - *m_lastApplied < throttle.count()) {
        // With the last result applied at 1000 ms, an unforced call at 8999 still gets the old
        // verdict; one at 9000 starts a check.
        co_return m_verdict;
    } else {
        check = startCheck();
    }
    co_return co_await resultOf(check);
}

QCoro::Task<NetworkStatus> NetworkTriageNotifier::resultOf(std::shared_ptr<RunningCheck> check)
{
    if (!check->done)
        co_await qCoro(check.get(), &RunningCheck::finished);
    co_return check->result;
}

std::shared_ptr<RunningCheck> NetworkTriageNotifier::startCheck()
{
    const int generation = ++m_generation;
    auto check = std::make_shared<RunningCheck>();
    m_running = check;
    runCheck(this, check, generation);
    return check;
}

QCoro::Task<void> NetworkTriageNotifier::runCheck(QPointer<NetworkTriageNotifier> self, std::shared_ptr<RunningCheck> check, int generation)
{
    NetworkStatus result = NetworkStatus::online;
    try {
        const NetworkStatus status = co_await confirmedDiagnosis(self);
        if (!self) {
            check->finish(status);
            co_return;
        }
        // The device went offline during the check, so the diagnosis is stale: waiters get the
        // current verdict, and neither the verdict nor the throttle time is touched.
        if (generation != self->m_generation) {
            result = self->m_verdict;
        } else {
            self->m_lastApplied = self->m_now();
            self->set(status);
            result = status;
        }
    } catch (...) {
        logLine(QStringLiteral("NetworkTriage"), QStringLiteral("diagnose failed: ") + currentExceptionText());
        if (!self) {
            check->finish(NetworkVerdict::current());
            co_return;
        }
        result = self->m_verdict;
    }
    // Cleared before finish, which resumes the waiters at once: one that calls recheck must start
    // a new check, not join this finished one. A waiter may also destroy the notifier, hence the
    // test of self afterwards.
    if (self->m_running == check)
        self->m_running.reset();
    check->finish(result);
    if (self && self->m_pendingForced) {
        self->m_pendingForced = false;
        self->recheck(true);
    }
}

NetworkTriage NetworkTriageNotifier::currentTriage() const
{
    // The URL probed belongs to the route in use, so the verdict describes the path requests take
    // now; the configured backend URL is the last resort.
    QUrl health;
    if (m_route.activeRoute())
        health = BackendRoute::healthOf(*m_route.activeRoute());
    else if (const auto direct = m_route.directHealth())
        health = *direct;
    else if (!m_backendUrl.isEmpty())
        health = QUrl(m_backendUrl + QStringLiteral("/auth/v1/health"));
    return NetworkTriage(health, m_internetReferences, m_probe);
}

QCoro::Task<NetworkStatus> NetworkTriageNotifier::confirmedDiagnosis(QPointer<NetworkTriageNotifier> self)
{
    const NetworkTriage triage = self->currentTriage();
    NetworkStatus result = co_await triage.diagnose();
    if (!self)
        co_return result;
    // A new blocked verdict is confirmed by a second diagnosis before anything is decided.
    if (result == NetworkStatus::blocked && self->m_verdict != NetworkStatus::blocked) {
        result = co_await triage.diagnose();
        if (!self)
            co_return result;
    }
    if (result != NetworkStatus::blocked)
        co_return result;
    const bool routed = co_await routeAround(&self->m_route, self->m_probe);
    co_return routed ? NetworkStatus::online : NetworkStatus::blocked;
}

QCoro::Task<bool> NetworkTriageNotifier::routeAround(BackendRoute *route, ProbeFunction probe)
{
    const std::optional<QUrl> previous = route->activeRoute();
    const QList<QUrl> candidates = route->candidates();
    for (const QUrl &candidate : candidates) {
        // The diagnosis has just probed the active route, so only the others are tried, in order,
        // and the first that answers is used.
        if (previous && candidate == *previous)
            continue;
        if (co_await NetworkTriage::safeProbe(probe, BackendRoute::healthOf(candidate), NetworkTriage::backendTimeout)) {
            route->use(candidate);
            co_return true;
        }
    }
    if (!previous)
        co_return false;
    // No alternative answered, so the active route is dropped and the direct URL gets a probe of
    // its own; without a previous route the diagnosis had already tried the direct path.
    route->use(std::nullopt);
    const std::optional<QUrl> direct = route->directHealth();
    if (!direct)
        co_return false;
    co_return co_await NetworkTriage::safeProbe(probe, *direct, NetworkTriage::backendTimeout);
}

void NetworkTriageNotifier::goneOffline()
{
    // A check started as generation 3 finds 4 when it ends and its result is dropped, even if the
    // connection is back by then.
    ++m_generation;
    set(NetworkStatus::offline);
}

void NetworkTriageNotifier::set(NetworkStatus verdict)
{
    const bool changed = verdict != m_verdict;
    m_verdict = verdict;
    NetworkVerdict::publish(verdict);
    if (changed)
        emit stateChanged(verdict);
    m_timer->cancel();
    // While the platform reports no connection no timer runs, as its return triggers a check.
    // Otherwise a blocked verdict is tested again after 15 seconds, an offline one after 30.
    if (verdict != NetworkStatus::online && m_online.isOnline()) {
        m_timer->start(verdict == NetworkStatus::blocked ? blockedRecheck : offlineRecheck, [this] { recheck(true); });
    }
}

} // namespace corvella

#include "network_triage_notifier.moc"
