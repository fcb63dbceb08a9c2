/*
 * Checks that queued coroutine steps finish in queue order, and that a step's exception reaches
 * only the caller awaiting it. Each test queues all its steps before it awaits one, and the steps
 * record their names in a shared list.
 */
#include "await_task.h"
#include "core/state/serial_steps.h"

#include <QCoroTimer>
#include <QTest>

using namespace corvella;

namespace {

// The name is taken by value because the coroutine still needs it after a suspension; the list
// must outlive the step.
QCoro::Task<> stepThatRecords(QStringList *order, QString name, int waitMs)
{
    if (waitMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(waitMs));
    order->append(name);
}

QCoro::Task<> stepThatFails()
{
    throw std::runtime_error("step failed");
    // Never reached, but it makes this a coroutine, so the exception is kept in the task instead
    // of leaving the call itself.
    co_return;
}

} // namespace

class TestSerialSteps : public QObject
{
    Q_OBJECT

private slots:
    void stepsRunInTheOrderTheyWereQueued_data()
    {
        QTest::addColumn<int>("firstWaitMs");
        // Run side by side, steps 1 to 3 would record before step 0 had waited its 50 ms, giving
        // 1, 2, 3, 0.
        QTest::newRow("the first step waits") << 50;
        // Steps that end within one turn once woke a waiter twice.
        QTest::newRow("every step ends at once") << 0;
    }
    void stepsRunInTheOrderTheyWereQueued()
    {
        QFETCH(int, firstWaitMs);
        SerialSteps steps;
        QStringList order;
        std::vector<QCoro::Task<>> running;
        for (int i = 0; i < 4; ++i) {
            const QString name = QString::number(i);
            const int wait = i == 0 ? firstWaitMs : 0;
            running.push_back(steps.run([&order, name, wait] { return stepThatRecords(&order, name, wait); }));
        }
        for (QCoro::Task<> &task : running)
            awaitTask(std::move(task));
        QCOMPARE(order, (QStringList{"0", "1", "2", "3"}));
    }

    void aFailureReachesOnlyItsCaller()
    {
        SerialSteps steps;
        QStringList order;
        QCoro::Task<> failing = steps.run([] { return stepThatFails(); });
        QCoro::Task<> after = steps.run([&order] { return stepThatRecords(&order, QStringLiteral("after"), 0); });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(std::move(failing)));
        awaitTask(std::move(after));
        QCOMPARE(order, QStringList{"after"});
    }
};

QTEST_GUILESS_MAIN(TestSerialSteps)
#include "tst_serial_steps.moc"
