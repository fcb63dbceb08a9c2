#include "core/db/serial_worker.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <stdexcept>
#include <vector>

using namespace corvella;

namespace {

// How a job given through SerialWorker::call ends before its coroutine awaits it.
enum class Timing { awaitedWhileRunning, finishedBeforeAwaited };

struct Outcome
{
    int value = 0;
    QString error;
    Qt::HANDLE resumedOn = nullptr;
};

// Gives a job that yields `value` (or throws when `fails`), and awaits it. With finishedBeforeAwaited the job
// has run before the coroutine awaits it; otherwise the worker is held until the coroutine is suspended.
QCoro::Task<Outcome> callAndAwait(SerialWorker &worker, Timing timing, int value, bool fails)
{
    QSemaphore release;
    worker.call([&release] { release.acquire(); });
    auto job = worker.call([value, fails] {
        if (fails)
            throw std::runtime_error("the job failed");
        return value;
    });
    if (timing == Timing::finishedBeforeAwaited) {
        release.release();
        // The jobs run in order: once a later one has run, the call's job has ended and its state is set.
        worker.run([] {}).waitForFinished();
    } else {
        QTimer::singleShot(20, [&release] { release.release(); });
    }
    Outcome outcome;
    try {
        outcome.value = co_await job;
    } catch (const std::runtime_error &error) {
        outcome.error = QString::fromUtf8(error.what());
    }
    outcome.resumedOn = QThread::currentThreadId();
    co_return outcome;
}

} // namespace

Q_DECLARE_METATYPE(Timing)

// The database's worker: jobs in the order they were given, their results or failures back on the thread that
// awaits them.
class TestSerialWorker : public QObject
{
    Q_OBJECT
private slots:
    void callGivesResultOnTheAwaitingThread_data();
    void callGivesResultOnTheAwaitingThread();
    void callsRunInTheOrderGiven();
    void callResumesACoroutineOfAnotherThread();
    void destroyingTheWorkerRunsEveryJobGiven();
};

void TestSerialWorker::callGivesResultOnTheAwaitingThread_data()
{
    QTest::addColumn<Timing>("timing");
    QTest::addColumn<bool>("fails");
    QTest::newRow("awaited while running") << Timing::awaitedWhileRunning << false;
    QTest::newRow("finished before awaited") << Timing::finishedBeforeAwaited << false;
    QTest::newRow("fails while awaited") << Timing::awaitedWhileRunning << true;
    QTest::newRow("failed before awaited") << Timing::finishedBeforeAwaited << true;
}

void TestSerialWorker::callGivesResultOnTheAwaitingThread()
{
    QFETCH(Timing, timing);
    QFETCH(bool, fails);
    SerialWorker worker;
    const Outcome outcome = QCoro::waitFor(callAndAwait(worker, timing, 42, fails));
    QCOMPARE(outcome.value, fails ? 0 : 42);
    QCOMPARE(outcome.error, fails ? QStringLiteral("the job failed") : QString());
    QCOMPARE(outcome.resumedOn, QThread::currentThreadId());
}

void TestSerialWorker::callsRunInTheOrderGiven()
{
    SerialWorker worker;
    std::vector<int> order;
    std::vector<WorkerCall<int>> calls;
    QFuture<void> viaFuture;
    for (int i = 0; i < 100; ++i) {
        if (i == 50)
            viaFuture = worker.run([&order] { order.push_back(-1); });
        calls.push_back(worker.call([&order, i] {
            order.push_back(i);
            return i;
        }));
    }
    const std::vector<int> results = QCoro::waitFor([](std::vector<WorkerCall<int>> &given) -> QCoro::Task<std::vector<int>> {
        std::vector<int> values;
        for (WorkerCall<int> &call : given)
            values.push_back(co_await call);
        co_return values;
    }(calls));
    QVERIFY(viaFuture.isFinished());
    QCOMPARE(int(results.size()), 100);
    QCOMPARE(int(order.size()), 101);
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(results[std::size_t(i)], i);
        QCOMPARE(order[std::size_t(i < 50 ? i : i + 1)], i);
    }
    QCOMPARE(order[50], -1);
}

void TestSerialWorker::callResumesACoroutineOfAnotherThread()
{
    SerialWorker worker;
    std::atomic<Qt::HANDLE> resumedOn = nullptr;
    std::atomic<int> value = 0;
    QThread thread;
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    // The coroutine starts and waits on the other thread's event loop.
    QMetaObject::invokeMethod(&context, [&] {
        [](SerialWorker &on, std::atomic<Qt::HANDLE> &where, std::atomic<int> &into, QThread &loop) -> QCoro::Task<> {
            auto job = on.call([] {
                QThread::msleep(20);
                return 7;
            });
            into = co_await job;
            where = QThread::currentThreadId();
            loop.quit();
        }(worker, resumedOn, value, thread);
    });
    QVERIFY(thread.wait(10000));
    QCOMPARE(value.load(), 7);
    QVERIFY(resumedOn.load() != nullptr);
    QVERIFY(resumedOn.load() != QThread::currentThreadId());
}

void TestSerialWorker::destroyingTheWorkerRunsEveryJobGiven()
{
    std::atomic<int> ran = 0;
    {
        SerialWorker worker;
        for (int i = 0; i < 20; ++i) {
            worker.call([&ran] {
                QThread::msleep(1);
                ++ran;
            });
        }
    }
    QCOMPARE(ran.load(), 20);
}

QTEST_GUILESS_MAIN(TestSerialWorker)
#include "tst_serial_worker.moc"
