/*
 * Runs retryThroughRoute against a scripted call and a scripted re-check, and counts how often it
 * uses each. An attempt that fails transiently or exceeds the time limit leads to one re-check,
 * and a second attempt follows only if that says online. Other failures are passed on without a
 * re-check. The table covers calls that return a value, and a last test covers void ones.
 */
#include "core/errors/error_kinds.h"
#include "core/network/route_retry.h"

#include <QTest>
#include <QTimer>

#include <QCoroTimer>

#include <stdexcept>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// How each attempt of the call ends, in order.
enum class Attempt { succeed, transient, permanent, hang };

// The plan and the record of one run. It must outlive the tasks, as the functions it hands out
// keep a pointer to it.
struct Script
{
    QList<Attempt> attempts;
    int calls = 0;
    int rechecks = 0;
    NetworkStatus verdict = NetworkStatus::online;

    std::function<QCoro::Task<int>()> call()
    {
        // The lambda is no coroutine itself: it picks the attempt and passes plain values to
        // run(), whose frame copies them. The task therefore does not depend on the closure
        // staying alive.
        return [this]() -> QCoro::Task<int> {
            const int number = ++calls;
            // Attempts past the end of the list succeed. An unwanted retry in the row with a
            // single transient failure would thus return 2 and be noticed.
            return run(attempts.value(number - 1, Attempt::succeed), number);
        };
    }
    std::function<QCoro::Task<NetworkStatus>()> recheck()
    {
        return [this]() -> QCoro::Task<NetworkStatus> { return answer(this); };
    }

    // Returns the attempt's number, so the result tells which attempt produced it.
    static QCoro::Task<int> run(Attempt attempt, int number)
    {
        // Suspends once, so that success and failure arrive asynchronously, as they would from a
        // network call.
        co_await QCoro::sleepFor(1ms);
        switch (attempt) {
        case Attempt::succeed:
            co_return number;
        case Attempt::transient:
            throw TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"));
        case Attempt::permanent:
            throw std::runtime_error("wrong code");
        case Attempt::hang:
            // Far beyond the 100 ms limit the test sets. The negative number keeps a late result
            // apart from a real one: -1 instead of the expected 2.
            co_await QCoro::sleepFor(2s);
            co_return -number;
        }
        co_return 0;
    }
    static QCoro::Task<NetworkStatus> answer(Script *script)
    {
        ++script->rechecks;
        co_return script->verdict;
    }
};

} // namespace

class TestRouteRetry : public QObject
{
    Q_OBJECT

private slots:
    void retriesOnlyTransientFailuresThatTriageFixed_data()
    {
        QTest::addColumn<QList<Attempt>>("attempts");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("result"); // 0: the first failure is passed on
        QTest::addColumn<int>("calls");
        QTest::addColumn<int>("rechecks");
        QTest::newRow("first attempt succeeds") << QList<Attempt>{Attempt::succeed} << int(NetworkStatus::online) << 1 << 1 << 0;
        QTest::newRow("non-transient failure is not retried") << QList<Attempt>{Attempt::permanent} << int(NetworkStatus::online) << 0 << 1 << 0;
        QTest::newRow("transient failure, online after the re-check") << QList<Attempt>{Attempt::transient, Attempt::succeed}
                                                                       << int(NetworkStatus::online) << 2 << 2 << 1;
        // The re-check runs but says blocked, so a retry would be pointless: one call, one
        // re-check, and the failure goes to the caller.
        QTest::newRow("transient failure, still blocked") << QList<Attempt>{Attempt::transient} << int(NetworkStatus::blocked) << 0 << 1 << 1;
        QTest::newRow("transient failure, second attempt fails too") << QList<Attempt>{Attempt::transient, Attempt::transient}
                                                                     << int(NetworkStatus::online) << 0 << 2 << 1;
        // The first attempt throws nothing; running over the limit is enough to cause the
        // re-check, and the answer comes from attempt 2.
        QTest::newRow("first attempt too slow counts as transient") << QList<Attempt>{Attempt::hang, Attempt::succeed}
                                                                    << int(NetworkStatus::online) << 2 << 2 << 1;
    }
    void retriesOnlyTransientFailuresThatTriageFixed()
    {
        QFETCH(QList<Attempt>, attempts);
        QFETCH(int, verdict);
        QFETCH(int, result);
        QFETCH(int, calls);
        QFETCH(int, rechecks);
        Script script{attempts, 0, 0, NetworkStatus(verdict)};
        int got = 0;
        bool failed = false;
        // A capture-free lambda called on the spot: its pointer parameters are copied into the
        // coroutine frame, while captures would vanish with the temporary closure. The variables
        // pointed to live until waitFor returns.
        auto task = [](Script *s, int *out, bool *failedOut) -> QCoro::Task<void> {
            try {
                *out = co_await retryThroughRoute<int>(s->call(), s->recheck(), 100ms);
            } catch (...) {
                *failedOut = true;
            }
        }(&script, &got, &failed);
        QCoro::waitFor(std::move(task));
        // Zero is free to mean failure because attempts are numbered from 1.
        QCOMPARE(failed, result == 0);
        if (result != 0)
            QCOMPARE(got, result);
        QCOMPARE(script.calls, calls);
        QCOMPARE(script.rechecks, rechecks);
    }

    void voidCallsAreRetriedToo()
    {
        int calls = 0;
        // The outer lambda does the counting and hands the number over by value, so the inner
        // coroutine holds no reference to a closure.
        std::function<QCoro::Task<void>()> call = [&calls]() -> QCoro::Task<void> {
            return [](int number) -> QCoro::Task<void> {
                if (number == 1)
                    throw TransportError(QNetworkReply::RemoteHostClosedError, QStringLiteral("closed"));
                co_return;
            }(++calls);
        };
        std::function<QCoro::Task<NetworkStatus>()> recheck = []() -> QCoro::Task<NetworkStatus> {
            return []() -> QCoro::Task<NetworkStatus> { co_return NetworkStatus::online; }();
        };
        // The first call throws and the re-check says online, so the second call completes and
        // nothing is thrown here.
        QCoro::waitFor(retryThroughRoute<void>(call, recheck, 100ms));
        QCOMPARE(calls, 2);
    }
};

QTEST_GUILESS_MAIN(TestRouteRetry)
#include "tst_route_retry.moc"
