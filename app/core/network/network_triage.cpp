/*
 * Tells online, blocked and offline apart with HTTP probes. A diagnosis probes the backend first;
 * only when that fails does it probe the reference URLs in parallel, where one answer means
 * blocked and none means offline. Its probes run through safeProbe, which turns an exception into
 * a plain failure, and httpProbe is the one that uses the real network. A shared ProbeRace
 * collects the parallel results and wakes the waiting diagnosis once.
 */
#include "core/network/network_triage.h"

#include "logging/exception_text.h"
#include "logging/log.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <QCoroSignal>

#include <memory>

namespace corvella {
namespace {

const QString tag = QStringLiteral("NetworkTriage");

// Fires once, on the first of what it is connected to.
class Latch : public QObject
{
    Q_OBJECT
public:
    bool hasFired() const { return m_fired; }
    void fire()
    {
        if (!m_fired) {
            m_fired = true;
            emit fired();
        }
    }
signals:
    void fired();

private:
    bool m_fired = false;
};

// The two internet probes of one diagnosis: settled by the first that answers, or when all have failed.
class ProbeRace : public QObject
{
    Q_OBJECT
public:
    // Must be set to the number of probes before the first one starts, since report counts it down
    // to detect that all have failed.
    int pending = 0;
    bool answered = false;
    bool settled = false;

    // With two probes, a failure leaves pending at 1 and settles nothing; an answer then settles
    // the race as answered. Were the answer first, it would settle the race at once and the later
    // failure would only lower pending.
    void report(bool reached)
    {
        --pending;
        if (settled)
            return;
        if (reached)
            answered = true;
        if (reached || pending == 0) {
            settled = true;
            emit done();
        }
    }
signals:
    void done();
};

// The race is held by shared pointer because slower probes still report after the diagnosis has
// returned.
QCoro::Task<void> runInRace(std::shared_ptr<ProbeRace> race, ProbeFunction probe, QUrl url, std::chrono::milliseconds timeout)
{
    const bool reached = co_await NetworkTriage::safeProbe(std::move(probe), std::move(url), timeout);
    race->report(reached);
}

// Waits until the reply's head has arrived or it finished, at most the time-out. True when it did in time.
QCoro::Task<bool> headWithin(QNetworkReply *reply, std::chrono::milliseconds timeout)
{
    // Signals sent before this point cannot fire the latch, so a reply that has already finished
    // would be waited for until the time-out.
    if (reply->isFinished() || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        co_return true;
    Latch latch;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &latch, &Latch::fire);
    QObject::connect(reply, &QNetworkReply::finished, &latch, &Latch::fire);
    const auto fired = co_await qCoro(&latch, &Latch::fired, timeout);
    co_return fired.has_value() || latch.hasFired();
}

} // namespace

NetworkTriage::NetworkTriage(QUrl backendHealth, QList<QUrl> internetReferences, ProbeFunction probe)
    : m_backendHealth(std::move(backendHealth))
    , m_internetReferences(std::move(internetReferences))
    , m_probe(std::move(probe))
{
}

QCoro::Task<NetworkStatus> NetworkTriage::diagnose() const
{
    return diagnose(m_backendHealth, m_internetReferences, m_probe);
}

QCoro::Task<bool> NetworkTriage::answers(QUrl url) const
{
    return safeProbe(m_probe, std::move(url), backendTimeout);
}

QCoro::Task<NetworkStatus> NetworkTriage::diagnose(QUrl backendHealth, QList<QUrl> internetReferences, ProbeFunction probe)
{
    if (co_await safeProbe(probe, backendHealth, backendTimeout))
        co_return NetworkStatus::online;
    if (internetReferences.isEmpty())
        co_return NetworkStatus::offline;
    auto race = std::make_shared<ProbeRace>();
    race->pending = int(internetReferences.size());
    for (const QUrl &reference : internetReferences)
        runInRace(race, probe, reference, internetTimeout);
    // Probes that complete without suspending settle the race inside the loop; done has then
    // already been emitted, and awaiting it would never end.
    if (!race->settled)
        co_await qCoro(race.get(), &ProbeRace::done);
    co_return race->answered ? NetworkStatus::blocked : NetworkStatus::offline;
}

QCoro::Task<bool> NetworkTriage::safeProbe(ProbeFunction probe, QUrl url, std::chrono::milliseconds timeout)
{
    try {
        co_return co_await probe(url, timeout);
    } catch (...) {
        logLine(tag, QStringLiteral("probe ") + url.host() + QStringLiteral(" threw: ") + currentExceptionText());
    }
    co_return false;
}

QCoro::Task<bool> NetworkTriage::httpProbe(QUrl url, std::chrono::milliseconds timeout)
{
    // A client of its own, so that no pooled connection or cached answer stands in for the network.
    auto *manager = new QNetworkAccessManager();
    manager->setTransferTimeout(int(timeout.count()));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(userAgent));
    // A redirect is itself an answer with a status code, so it counts as reached without being
    // followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(timeout.count()));
    QPointer<QNetworkReply> reply = manager->get(request);

    const bool inTime = co_await headWithin(reply, timeout);
    // Any HTTP status counts, a 404 or 500 as much as a 200; a failed connection leaves the
    // attribute unset.
    const bool reached = reply && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (reached) {
        // The body is read so that the exchange completes; a failure or time-out here changes nothing.
        if (!reply->isFinished())
            co_await qCoro(reply.data(), &QNetworkReply::finished, timeout);
        if (reply)
            reply->readAll();
    } else {
        const QString reason = !inTime || !reply
            ? QStringLiteral("TimeoutError")
            : QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
        logLine(tag, url.host() + QStringLiteral(" unreachable: ") + reason);
    }
    if (reply) {
        // Aborting a running reply makes it emit finished, so its connections are cut first.
        reply->disconnect();
        reply->abort();
    }
    manager->deleteLater();
    co_return reached;
}

} // namespace corvella

#include "network_triage.moc"
