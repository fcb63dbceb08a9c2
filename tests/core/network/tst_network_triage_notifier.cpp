/*
 * Drives the notifier through real connectivity, online-state and route objects, while the
 * platform source, the probes, the clock and the re-check timer are fakes the test sets by hand. A
 * test marks the addresses that answer, builds the notifier, lets the event loop run the check,
 * then reads three outputs: the notifier's state, the shared NetworkVerdict, and the log of probed
 * addresses. The verdict and the live notifier are process-wide, so tests that end offline or
 * blocked publish online again before they return. Fake time moves only when a test adds to the
 * clock or fires the timer.
 */
#include "connectivity/fake_connectivity_source.h"
#include "core/network/backend_route.h"
#include "core/network/connectivity_state.h"
#include "core/network/is_online_notifier.h"
#include "core/network/network_triage_notifier.h"
#include "fake_network.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {
// A health address is its base address plus /auth/v1/health. The route is configured with the
// bases, but the fake network records the full addresses, so both forms are needed.
const QString directHealth = QStringLiteral("https://api.example.test/auth/v1/health");
const QString webRoute = QStringLiteral("https://web.example.test/sbr");
const QString webHealth = QStringLiteral("https://web.example.test/sbr/auth/v1/health");
const QString proxyRoute = QStringLiteral("https://proxy.example.test/sbr");
const QString proxyHealth = QStringLiteral("https://proxy.example.test/sbr/auth/v1/health");
// These two stand for the internet at large. If one of them answers while the backend does not,
// the verdict is blocked; if neither does, it is offline.
const QString probeA = QStringLiteral("https://a.example.test/generate_204");
const QString probeB = QStringLiteral("https://b.example.test/generate_204");

// One notifier over fakes: connectivity, probes, clock and re-check timer.
struct Harness
{
    // Declaration order matters from here on: connectivity takes source, online takes
    // connectivity, and the notifier, declared last, is destroyed first, while the objects it was
    // given still exist.
    FakeConnectivitySource source;
    ConnectivityNotifier connectivity{source};
    IsOnlineNotifier online{connectivity};
    BackendRoute route;
    FakeNetwork network;
    // Milliseconds, read by both the route and the notifier through lambdas that capture this. The
    // start value is arbitrary; only the differences count.
    qint64 clock = 1'000'000;
    // Shared with the FakeTriageTimer that the notifier owns, so a test can still read the pending
    // interval and fire the timer after that object has been moved away.
    std::shared_ptr<FakeTriageTimer::Shared> timer = std::make_shared<FakeTriageTimer::Shared>();
    std::unique_ptr<NetworkTriageNotifier> notifier;

    // Without a connection the source reports the single kind none, not an empty list.
    explicit Harness(bool connected = true)
        : source(connected ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{ConnectionKind::none})
    {
        // The order of the candidates is the order in which they are tried: web first, then proxy.
        // The direct address is given separately and is not a candidate.
        route.configure({QUrl(webRoute), QUrl(proxyRoute)}, QStringLiteral("https://api.example.test"));
        route.setClock([this] { return clock; });
    }

    NetworkTriageNotifier &build()
    {
        notifier = std::make_unique<NetworkTriageNotifier>(NetworkTriageNotifier::Deps{
            online, route, network.probe(), {QUrl(probeA), QUrl(probeB)}, QString(),
            [this] { return clock; }, std::make_unique<FakeTriageTimer>(timer)});
        return *notifier;
    }

    // Builds and lets the forced check that follows the build run.
    NetworkTriageNotifier &buildAndSettle()
    {
        // The check is only queued by the build, so events are processed first to let it start.
        // Waiting on isChecking() straight away could find it false and return before anything had
        // been probed.
        build();
        QCoreApplication::processEvents();
        (void)QTest::qWaitFor([this] { return !notifier->isChecking(); });
        return *notifier;
    }

    // Blocks until the re-check is done, running the event loop meanwhile, and returns its
    // verdict.
    NetworkStatus recheck(bool force)
    {
        return QCoro::waitFor(notifier->recheck(force));
    }
};

} // namespace

class TestNetworkTriageNotifier : public QObject
{
    Q_OBJECT

private slots:
    // Code that reports a failure need not know whether a notifier exists: with none alive the
    // static call has to return quietly.
    void reportTransientFailureWithoutNotifierDoesNothing()
    {
        QVERIFY(!NetworkTriageNotifier::live());
        NetworkTriageNotifier::reportTransientFailure();
    }

    void buildChecksOnceWhenConnected()
    {
        Harness h;
        h.network.reachable[directHealth] = true;
        NetworkTriageNotifier &notifier = h.build();
        QCOMPARE(NetworkTriageNotifier::live(), &notifier);
        // Being connected counts as online until a check says otherwise. The zero count shows that
        // the constructor itself probes nothing; the probe comes once the event loop runs.
        QCOMPARE(notifier.state(), NetworkStatus::online);
        QCOMPARE(h.network.count(directHealth), 0);
        QTRY_COMPARE(h.network.count(directHealth), 1);
        QCOMPARE(notifier.state(), NetworkStatus::online);
        QCOMPARE(NetworkVerdict::current(), NetworkStatus::online);
    }

    void buildWithoutConnectionStartsOffline()
    {
        Harness h(false);
        NetworkTriageNotifier &notifier = h.build();
        QCOMPARE(notifier.state(), NetworkStatus::offline);
        QCOMPARE(NetworkVerdict::current(), NetworkStatus::offline);
        // Gives a wrongly queued check the chance to run, so that the empty probe list means
        // something.
        QCoreApplication::processEvents();
        QVERIFY(h.network.probed.isEmpty());
        // No timer while the platform reports no connection.
        QVERIFY(!h.timer->pending);
        // The verdict outlives the harness, so it is put back for the tests that follow.
        NetworkVerdict::publish(NetworkStatus::online);
    }

    void diagnosisDecidesTheVerdict_data()
    {
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<int>("verdict");
        // Counts probes of the direct address only. A first blocked diagnosis is repeated before
        // it is believed, which makes 2; an offline or online one is accepted at once, which makes
        // 1.
        QTest::addColumn<int>("backendProbes");
        // The interval left pending after the check, or -1 for no timer. Blocked is looked at
        // again after 15 s, offline after 30 s, and online needs no timer.
        QTest::addColumn<int>("timerMs");
        QTest::newRow("backend answers") << QStringList{directHealth} << int(NetworkStatus::online) << 1 << -1;
        QTest::newRow("only an internet check answers: confirmed, then blocked")
            << QStringList{probeB} << int(NetworkStatus::blocked) << 2 << 15000;
        QTest::newRow("nothing answers") << QStringList{} << int(NetworkStatus::offline) << 1 << 30000;
    }
    void diagnosisDecidesTheVerdict()
    {
        QFETCH(QStringList, answering);
        QFETCH(int, verdict);
        QFETCH(int, backendProbes);
        QFETCH(int, timerMs);
        Harness h;
        for (const QString &url : answering)
            h.network.reachable[url] = true;
        NetworkTriageNotifier &notifier = h.buildAndSettle();
        QCOMPARE(int(notifier.state()), verdict);
        QCOMPARE(int(NetworkVerdict::current()), verdict);
        QCOMPARE(h.network.count(directHealth), backendProbes);
        // pending is an optional, so the missing timer is mapped to -1 to fit the int column.
        QCOMPARE(h.timer->pending ? int(h.timer->pending->count()) : -1, timerMs);
        NetworkVerdict::publish(NetworkStatus::online);
    }

    void blockedIsConfirmedOnlyWhenItIsNew()
    {
        // GIVEN a verdict that is already blocked
        Harness h;
        h.network.reachable[probeA] = true;
        NetworkTriageNotifier &notifier = h.buildAndSettle();
        QCOMPARE(notifier.state(), NetworkStatus::blocked);
        // Empties the log so that the counts below cover the second check alone; the first had
        // already probed the backend twice to confirm the block.
        h.network.probed.clear();
        // WHEN the timer's forced re-check runs
        QVERIFY(h.timer->fire);
        h.timer->fire();
        QTRY_VERIFY(!notifier.isChecking());
        // THEN one diagnosis suffices and routing around is tried again, candidates in order
        QCOMPARE(h.network.count(directHealth), 1);
        // Neither candidate answered during the first check either. Blocked therefore does not end
        // the search: a candidate that starts answering later can still be picked up.
        QCOMPARE(h.network.count(webHealth), 1);
        QCOMPARE(h.network.count(proxyHealth), 1);
        // Both counts were just shown to be 1, so neither indexOf can give -1 and the comparison
        // really is about order.
        QVERIFY(h.network.probed.indexOf(webHealth) < h.network.probed.indexOf(proxyHealth));
        QCOMPARE(notifier.state(), NetworkStatus::blocked);
        NetworkVerdict::publish(NetworkStatus::online);
    }

    void routeAroundTakesTheFirstAnsweringCandidate_data()
    {
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("chosen");
        // Both candidates answer here, so only the configured order decides in favour of the web
        // address.
        QTest::newRow("web address answers") << QStringList{webHealth, proxyHealth} << webRoute;
        QTest::newRow("only the proxy answers") << QStringList{proxyHealth} << proxyRoute;
    }
    void routeAroundTakesTheFirstAnsweringCandidate()
    {
        QFETCH(QStringList, answering);
        QFETCH(QString, chosen);
        Harness h;
        // The direct address stays unreachable while one internet check answers. That is the
        // blocked case, the one in which candidates are tried.
        h.network.reachable[probeA] = true;
        for (const QString &url : answering)
            h.network.reachable[url] = true;
        NetworkTriageNotifier &notifier = h.buildAndSettle();
        // A working detour counts as online, not as blocked, and so leaves no timer behind.
        QCOMPARE(notifier.state(), NetworkStatus::online);
        QCOMPARE(h.route.activeRoute(), std::optional<QUrl>(QUrl(chosen)));
        QVERIFY(!h.timer->pending);
        // Later checks probe the backend through the route.
        h.network.probed.clear();
        h.network.reachable[chosen + "/auth/v1/health"] = true;
        QCOMPARE(h.recheck(true), NetworkStatus::online);
        // Compares the whole list: one probe through the chosen route, none to the direct address,
        // and none to the internet checks, since the backend answered.
        QCOMPARE(h.network.probed, QStringList{chosen + "/auth/v1/health"});
    }

    void blockedRouteIsClearedWhenNoOtherCandidateAnswers_data()
    {
        QTest::addColumn<bool>("directAnswers");
        QTest::addColumn<int>("verdict");
        QTest::newRow("direct answers again") << true << int(NetworkStatus::online);
        QTest::newRow("direct still blocked") << false << int(NetworkStatus::blocked);
    }
    void blockedRouteIsClearedWhenNoOtherCandidateAnswers()
    {
        QFETCH(bool, directAnswers);
        QFETCH(int, verdict);
        // GIVEN the web route in use and answering
        Harness h;
        // Has to come before the build so that the first check already goes through the web route.
        // The direct address does not answer at this point, so online can only come from that
        // route.
        h.route.use(QUrl(webRoute));
        h.network.reachable[webHealth] = true;
        NetworkTriageNotifier &notifier = h.buildAndSettle();
        QCOMPARE(notifier.state(), NetworkStatus::online);
        // WHEN the route stops answering while the internet works
        h.network.reachable[webHealth] = false;
        h.network.reachable[probeA] = true;
        h.network.reachable[directHealth] = directAnswers;
        h.network.probed.clear();
        // Forced, because the clock has not moved since the first check and an unforced request
        // would be throttled.
        QCOMPARE(int(h.recheck(true)), verdict);
        // THEN the route is cleared (the active one is never re-probed as a candidate)
        QVERIFY(!h.route.activeRoute());
        QCOMPARE(h.network.count(proxyHealth), 1);
        QCOMPARE(h.network.count(directHealth), 1);
        // Two probes of the web route: the diagnosis and its confirmation. A third would mean it
        // was also tried as a candidate. The proxy and then-uncovered direct address get one probe
        // each.
        QCOMPARE(h.network.count(webHealth), 2);
        NetworkVerdict::publish(NetworkStatus::online);
    }

    void unforcedRechecksAreThrottled()
    {
        Harness h;
        h.network.reachable[directHealth] = true;
        NetworkTriageNotifier &notifier = h.buildAndSettle();
        QCOMPARE(h.network.count(directHealth), 1);
        // Three transient failures within 8 s of the last check: no probing.
        for (int i = 0; i < 3; ++i) {
            // The check ran at 1,000,000, so the reports come 2, 4 and 6 s after it, all inside
            // the 8 s window.
            h.clock += 2000;
            notifier.reportFailure();
        }
        // A check started by mistake would probe during this call and show in the count below.
        QCoreApplication::processEvents();
        QCOMPARE(h.network.count(directHealth), 1);
        // 8 s after the check, one more.
        h.clock += 2000;
        // Now exactly 8000 ms have passed, so the limit itself already counts as long enough.
        QCOMPARE(h.recheck(false), NetworkStatus::online);
        QCOMPARE(h.network.count(directHealth), 2);
        // A forced re-check is never throttled.
        QCOMPARE(h.recheck(true), NetworkStatus::online);
        // The clock still stands where the previous check ran, so only the force flag lets this
        // one through.
        QCOMPARE(h.network.count(directHealth), 3);
    }

    void callersDuringACheckShareItAndAForcedOneAddsExactlyOneMore()
    {
        // GIVEN a check waiting on the backend probe
        Harness h;
        h.network.reachable[directHealth] = true;
        // Must be held before the build; otherwise the probe could answer at once and no check
        // would be running when the callers arrive.
        h.network.held.insert(directHealth);
        NetworkTriageNotifier &notifier = h.build();
        QTRY_VERIFY(notifier.isChecking());
        // Read while the first check is under way, so the difference at the end counts just the
        // checks started after it.
        const int generation = notifier.generation();
        // WHEN callers ask meanwhile, two of them forced
        auto first = notifier.recheck(false);
        auto second = notifier.recheck(true);
        auto third = notifier.recheck(true);
        // Three callers are waiting, yet there is still the one probe: none of them began its own.
        QCOMPARE(h.network.count(directHealth), 1);
        h.network.release(directHealth);
        // THEN they all get the running check's result, and exactly one more check follows it
        QCOMPARE(QCoro::waitFor(std::move(first)), NetworkStatus::online);
        QCOMPARE(QCoro::waitFor(std::move(second)), NetworkStatus::online);
        QCOMPARE(QCoro::waitFor(std::move(third)), NetworkStatus::online);
        QTRY_VERIFY(!notifier.isChecking());
        QCOMPARE(h.network.count(directHealth), 2);
        // The two forced requests are merged into one follow-up check, so the generation rises by
        // 1, not by 2.
        QCOMPARE(notifier.generation(), generation + 1);
    }

    void goingOfflineDropsTheRunningCheck()
    {
        // GIVEN a check whose backend probe will answer late
        Harness h;
        h.network.reachable[directHealth] = true;
        h.network.held.insert(directHealth);
        NetworkTriageNotifier &notifier = h.build();
        QTRY_VERIFY(notifier.isChecking());
        // Attached after the check has begun, so it records only what the lost connection and the
        // late answer cause.
        QSignalSpy changes(&notifier, &NetworkTriageNotifier::stateChanged);
        // WHEN the connection drops
        h.source.goOffline();
        // THEN the verdict is offline at once, and the late result is ignored
        QCOMPARE(notifier.state(), NetworkStatus::offline);
        QCOMPARE(NetworkVerdict::current(), NetworkStatus::offline);
        // The probe now answers successfully for a check that is no longer valid. Accepting it
        // would turn the state back to online although there is no connection.
        h.network.release(directHealth);
        QTRY_VERIFY(!notifier.isChecking());
        QCOMPARE(notifier.state(), NetworkStatus::offline);
        // One change, from online to offline. A second signal would mean the late result had
        // briefly got through.
        QCOMPARE(changes.count(), 1);
        // A re-check while disconnected gives offline without probing.
        QCOMPARE(h.recheck(true), NetworkStatus::offline);
        QCOMPARE(h.network.count(directHealth), 1);
        // While disconnected, the returning connection triggers the next check, so a timer would
        // have no use.
        QVERIFY(!h.timer->pending);
        // WHEN the connection returns THEN a forced re-check runs
        h.source.setKinds({ConnectionKind::ethernet});
        QTRY_COMPARE(notifier.state(), NetworkStatus::online);
        QCOMPARE(h.network.count(directHealth), 2);
    }

    void offlineWhileConnectedRechecksEvery30Seconds()
    {
        // Connected, but with no address marked reachable: offline here comes from the probes, not
        // from the platform.
        Harness h;
        NetworkTriageNotifier &notifier = h.buildAndSettle();
        QCOMPARE(notifier.state(), NetworkStatus::offline);
        for (int round = 1; round <= 2; ++round) {
            // Checked in both rounds, because the timer has to be armed again after a check that
            // ends offline, not only after the first.
            QCOMPARE(h.timer->pending, std::optional<std::chrono::milliseconds>(std::chrono::milliseconds(30000)));
            h.timer->fire();
            QTRY_VERIFY(!notifier.isChecking());
            // The build made one probe and each round adds one: 2 after the first, 3 after the
            // second.
            QCOMPARE(h.network.count(directHealth), 1 + round);
        }
        // Once the backend answers, the timer stops.
        h.network.reachable[directHealth] = true;
        h.timer->fire();
        QTRY_COMPARE(notifier.state(), NetworkStatus::online);
        QVERIFY(!h.timer->pending);
        QCOMPARE(NetworkVerdict::current(), NetworkStatus::online);
    }

    void liveNotifierIsTheNewestUntilDisposed()
    {
        Harness h;
        h.network.reachable[directHealth] = true;
        h.buildAndSettle();
        // Ten seconds exceed the 8 s throttle, so the failure reported through the static call
        // leads to a real check.
        h.clock += 10'000;
        NetworkTriageNotifier::reportTransientFailure();
        QTRY_COMPARE(h.network.count(directHealth), 2);
        // Destroying the notifier must also clear the static pointer, or later failure reports
        // would reach a dead object.
        h.notifier.reset();
        QVERIFY(!NetworkTriageNotifier::live());
    }
};

QTEST_GUILESS_MAIN(TestNetworkTriageNotifier)
#include "tst_network_triage_notifier.moc"
