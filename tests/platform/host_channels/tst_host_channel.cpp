/*
 * Exercises both ends of a host channel: calls in each direction, the timing of answers, and the
 * kind of failure a caller sees. A test builds its own HostChannels, opens the host end of one
 * named channel, takes the matching app end, and sets a handler coroutine on the end that is to
 * answer. A call to invoke on one end reaches the handler of the other, and awaitTask turns the
 * resulting task into a value or an exception. Handlers capture test locals by reference, so calls
 * have to finish before the test function returns.
 */
#include "await_task.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "host_channels/host_value_codec.h"

#include <QDateTime>
#include <QTest>

using namespace corvella;

namespace {

// Reports the failure kind carried by a HostChannelError. Another exception type passes through to
// the test, and a task that completes normally ends the whole program in qFatal, since there is no
// failure to return.
HostChannelFailure failureOf(QCoro::Task<QVariant> task)
{
    try {
        awaitTask(std::move(task));
    } catch (const HostChannelError &error) {
        return error.failure();
    }
    qFatal("the call did not fail");
}

} // namespace

class TestHostChannel : public QObject
{
    Q_OBJECT

private slots:
    void callsCrossBothWaysWithTheirTypes()
    {
        HostChannels channels;
        HostChannel &host = channels.openHostEnd(HostChannels::audio);
        HostChannel &app = channels.appEnd(HostChannels::audio);
        QString seenMethod;
        QVariant seenArgument;
        host.setHandler([&](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            seenMethod = method;
            seenArgument = argument;
            QVariantMap answer;
            answer.insert("path", QStringLiteral("meeting.caf"));
            // The explicit qlonglong matches the integer type checked below; a bare 250 would go
            // into the variant as an int.
            answer.insert("offsetMs", qlonglong(250));
            answer.insert("heard", true);
            co_return answer;
        });
        app.setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> { co_return method == "fullScreen"; });

        // WHEN the app calls the host
        const QVariantMap argument{{"path", QStringLiteral("a")}, {"n", 1.0}};
        const QVariant answer = awaitTask(app.invoke(QStringLiteral("start"), argument));
        // THEN the host saw the method and the value, a double still a double, and the answer came back typed
        QCOMPARE(seenMethod, QStringLiteral("start"));
        // 1.0 has no fraction, so a channel that chose the type from the value could deliver an
        // integer here.
        QCOMPARE(seenArgument.toMap().value("n").typeId(), int(QMetaType::Double));
        QCOMPARE(answer.toMap().value("offsetMs").typeId(), int(QMetaType::LongLong));
        QCOMPARE(answer.toMap().value("heard"), QVariant(true));
        // AND the host's calls reach the app's handler
        QCOMPARE(awaitTask(host.invoke(QStringLiteral("fullScreen"))), QVariant(true));
    }

    void anImmediateAnswerArrivesAfterInvokeReturns()
    {
        HostChannels channels;
        channels.openHostEnd(HostChannels::window).setHandler([](QString, QVariant) -> QCoro::Task<QVariant> { co_return true; });
        bool answered = false;
        auto caller = [&]() -> QCoro::Task<void> {
            co_await channels.appEnd(HostChannels::window).invoke(QStringLiteral("visible"));
            answered = true;
        };
        // The coroutine reads its captures through the lambda object, so caller must stay a named
        // local that outlives the call; a temporary lambda would leave dangling references.
        auto running = caller();
        // Still false although the handler answers without suspending: a caller never sees its
        // continuation run inside invoke. The next line turns the event loop until the answer
        // comes.
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
    }

    void failuresSayWhy()
    {
        HostChannels channels;
        HostChannel &app = channels.appEnd(HostChannels::updates);
        // No host end yet: a platform error, as when no host program runs.
        QCOMPARE(failureOf(app.invoke(QStringLiteral("info"))), HostChannelFailure::platformError);

        HostChannel &host = channels.openHostEnd(HostChannels::updates);
        // Opening the host end is not enough: until setHandler is called, the failure changes from
        // platformError to noHandler.
        QCOMPARE(failureOf(app.invoke(QStringLiteral("info"))), HostChannelFailure::noHandler);

        host.setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> {
            if (method == QLatin1String("fetch"))
                throw std::runtime_error("the updater is busy");
            // A HostChannelError keeps its own kind on the way to the caller, while the
            // runtime_error above arrives as platformError.
            throw HostChannelError(HostChannelFailure::notImplemented, method);
            // Never reached, but without a co_ keyword in its body the lambda would not be a
            // coroutine.
            co_return QVariant();
        });
        QCOMPARE(failureOf(app.invoke(QStringLiteral("info"))), HostChannelFailure::notImplemented);
        QCOMPARE(failureOf(app.invoke(QStringLiteral("fetch"))), HostChannelFailure::platformError);

        // An answer of a type the channel cannot carry fails at the end that answers.
        host.setHandler([](QString, QVariant) -> QCoro::Task<QVariant> { co_return QDateTime::currentDateTimeUtc(); });
        QCOMPARE(failureOf(app.invoke(QStringLiteral("info"))), HostChannelFailure::platformError);
    }

    void aValueOfAnotherTypeFailsBeforeItIsSent()
    {
        HostChannels channels;
        int calls = 0;
        channels.openHostEnd(HostChannels::shell).setHandler([&](QString, QVariant) -> QCoro::Task<QVariant> {
            ++calls;
            co_return QVariant();
        });
        QVERIFY_THROWS_EXCEPTION(HostValueTypeError,
                                 awaitTask(channels.appEnd(HostChannels::shell).invoke(QStringLiteral("state"), QDateTime::currentDateTimeUtc())));
        // Gives a call that was sent by mistake time to reach the handler; checked at once, the
        // count could be 0 merely because delivery was pending.
        QTest::qWait(10);
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(TestHostChannel)
#include "tst_host_channel.moc"
