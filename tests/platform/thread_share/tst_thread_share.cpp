#include "thread_share/thread_share.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace corvella;

namespace {

#if defined(Q_OS_LINUX)
// A thread's nice value read from outside it, as the system reports it to the rest of the program.
int niceOf(pid_t thread)
{
    errno = 0;
    const int value = ::getpriority(PRIO_PROCESS, id_t(thread));
    return value == -1 && errno != 0 ? -100 : value;
}
#endif

} // namespace

class TestThreadShare : public QObject
{
    Q_OBJECT
private slots:
    void aThreadIsLoweredOnceHoweverOftenItAsks_data()
    {
        QTest::addColumn<int>("asks");
        QTest::newRow("once") << 1;
        QTest::newRow("before each of three jobs") << 3;
    }
    void aThreadIsLoweredOnceHoweverOftenItAsks()
    {
#if defined(Q_OS_LINUX)
        QFETCH(int, asks);
        const int before = thread_share::callingThreadNice();
        const int expected = std::min(19, before + thread_share::kBackgroundNiceStep);
        std::atomic<pid_t> worker = 0;
        std::atomic<bool> lowered = true;
        QSemaphore asked;
        QSemaphore read;
        // GIVEN a thread of its own that asks for a lower share before each of its jobs, then waits to be read
        std::unique_ptr<QThread> thread(QThread::create([&] {
            worker = ::gettid();
            for (int i = 0; i < asks; ++i)
                lowered = thread_share::lowerCallingThread() && lowered;
            asked.release();
            read.acquire();
        }));
        thread->start();
        QVERIFY(asked.tryAcquire(1, 10000));
        // THEN, read from outside while it runs, its nice value is raised by one step however often it asked
        const int seen = niceOf(worker);
        read.release();
        QVERIFY(thread->wait(10000));
        QVERIFY(lowered);
        QCOMPARE(seen, expected);
        // and the thread that started it is left as it was.
        QCOMPARE(thread_share::callingThreadNice(), before);
        QCOMPARE(niceOf(::gettid()), before);
#else
        QSKIP("a thread's nice value is Linux's");
#endif
    }

    void aNewThreadStartsWithTheProgramsShare()
    {
#if defined(Q_OS_LINUX)
        // GIVEN a thread that lowered itself and ended
        const int before = thread_share::callingThreadNice();
        std::unique_ptr<QThread> first(QThread::create([] { thread_share::lowerCallingThread(); }));
        first->start();
        QVERIFY(first->wait(10000));
        // WHEN another thread starts and asks
        std::atomic<int> startedWith = -100;
        std::atomic<int> afterAsking = -100;
        std::unique_ptr<QThread> second(QThread::create([&] {
            startedWith = thread_share::callingThreadNice();
            thread_share::lowerCallingThread();
            afterAsking = thread_share::callingThreadNice();
        }));
        second->start();
        QVERIFY(second->wait(10000));
        // THEN it began with its starter's value and is lowered by one step of its own, not two
        QCOMPARE(int(startedWith), before);
        QCOMPARE(int(afterAsking), std::min(19, before + thread_share::kBackgroundNiceStep));
#else
        QSKIP("a thread's nice value is Linux's");
#endif
    }
};

QTEST_GUILESS_MAIN(TestThreadShare)
#include "tst_thread_share.moc"
