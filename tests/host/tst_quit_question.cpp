/*
 * Drives a shell built on spies through its quit paths and watches the quitApproved signal. A quit
 * request goes over the shell channel to the app's end as confirmQuit, and the answer decides
 * whether the signal follows. The state message sent beforehand tells the shell whether someone is
 * signed in and whether a recording runs, so it has to come before the request. A restart skips
 * the question, and closing the window is judged from a preference and the status alone.
 */
#include "await_task.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "shell_spies.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

// The quit question: who is asked, and what the app's answer does.
class TestQuitQuestion : public QObject
{
    Q_OBJECT

private slots:
    // Only a plain false holds the quit back. Null, text, an unimplemented method, an exception
    // and an absent handler all let it through, so an app that can't answer doesn't trap the user.
    void theAppsAnswerDecides_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("quits");
        QTest::newRow("true") << true << true << "true" << 1 << true;
        QTest::newRow("false") << true << true << "false" << 1 << false;
        QTest::newRow("null") << true << true << "null" << 1 << true;
        QTest::newRow("a text") << true << true << "text" << 1 << true;
        QTest::newRow("not implemented") << true << true << "notImplemented" << 1 << true;
        QTest::newRow("a failure") << true << true << "throw" << 1 << true;
        QTest::newRow("no handler in the app") << true << false << "" << 0 << true;
        // The app would answer false here, so a quit that goes through proves that the question
        // was not put.
        QTest::newRow("signed out") << false << true << "false" << 0 << true;
    }

    void theAppsAnswerDecides()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, listening);
        QFETCH(QString, answer);
        QFETCH(int, asked);
        QFETCH(bool, quits);
        SpiedShell spied;
        HostChannels channels;
        int confirms = 0;
        if (listening) {
            // Stands in for the app. Methods other than confirmQuit get a null answer and are not
            // counted, so other calls from the shell can't spoil the count.
            channels.appEnd(HostChannels::shell).setHandler([&](QString method, QVariant) -> QCoro::Task<QVariant> {
                if (method != QLatin1String("confirmQuit"))
                    co_return QVariant();
                ++confirms;
                if (answer == QLatin1String("notImplemented"))
                    throw HostChannelError(HostChannelFailure::notImplemented, method);
                if (answer == QLatin1String("throw"))
                    throw std::runtime_error("the app failed");
                if (answer == QLatin1String("null"))
                    co_return QVariant();
                // The word is "no", yet the quit is expected to go on: text is not the boolean
                // false.
                if (answer == QLatin1String("text"))
                    co_return QStringLiteral("no");
                co_return answer == QLatin1String("true");
            });
        }
        MacShell &shell = *spied.shell;
        shell.attach(channels);
        awaitTask(shell.handle(QStringLiteral("state"), QVariantMap{{"status", "idle"}, {"signedIn", signedIn}}));
        QSignalSpy approved(&shell, &MacShell::quitApproved);
        // Throws away what attaching and the state message logged, so that the later check sees
        // only what the quit request caused.
        spied.takeLog();
        // WHEN something asks to quit
        shell.requestQuit();
        // THEN the app is asked (its panel closed first) only while someone is signed in
        if (quits)
            QTRY_COMPARE(approved.count(), 1);
        else
            QTRY_COMPARE(confirms, 1);
        // The wait above ends at the first signal or question. This pause gives a second one, or
        // an approval that must not come, time to show before the counts are compared.
        QTest::qWait(20);
        QCOMPARE(confirms, asked);
        QCOMPARE(approved.count(), quits ? 1 : 0);
        // The panel is closed when the shell sets out to ask, even if no handler is there to be
        // asked. Of the rows above, only the signed out one leaves it open.
        QCOMPARE(spied.takeLog().contains(QStringLiteral("closePopover")), asked > 0 || !listening);
    }

    // A second request made while the first question is still open must join it and not ask again;
    // the single approval then serves both.
    void theHostWaitsForTheAnswerAndAsksOnce()
    {
        SpiedShell spied;
        HostChannels channels;
        int confirms = 0;
        bool answered = false;
        // The handler stays suspended until the flag is set and looks at it every 10 ms, which
        // keeps the question open for as long as the test wants.
        channels.appEnd(HostChannels::shell).setHandler([&](QString method, QVariant) -> QCoro::Task<QVariant> {
            if (method == QLatin1String("confirmQuit"))
                ++confirms;
            // The person takes their time over the question.
            while (!answered)
                co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            co_return true;
        });
        MacShell &shell = *spied.shell;
        shell.attach(channels);
        awaitTask(shell.handle(QStringLiteral("state"), QVariantMap{{"status", "recording"}, {"signedIn", true}}));
        QSignalSpy approved(&shell, &MacShell::quitApproved);
        shell.requestQuit();
        shell.requestQuit();
        // Long enough for about twenty looks at the flag, so an approval sent without waiting for
        // the answer would show here.
        QTest::qWait(200);
        QCOMPARE(approved.count(), 0);
        answered = true;
        QTRY_COMPARE(approved.count(), 1);
        QCOMPARE(confirms, 1);
    }

    // After a refused quit the shell must be as it was: still recording, with the bar still
    // holding its hot key. The refusal covers that one request and is not remembered.
    void aRecordingKeptByTheAppRunsOn()
    {
        SpiedShell spied;
        HostChannels channels;
        channels.appEnd(HostChannels::shell).setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> {
            co_return method == QLatin1String("confirmQuit") ? QVariant(false) : QVariant();
        });
        MacShell &shell = *spied.shell;
        shell.attach(channels);
        awaitTask(shell.handle(QStringLiteral("state"),
                               QVariantMap{{"status", "recording"}, {"elapsed", qlonglong(30)}, {"signedIn", true}}));
        QSignalSpy approved(&shell, &MacShell::quitApproved);
        spied.takeLog();
        shell.requestQuit();
        QTest::qWait(50);
        QCOMPARE(approved.count(), 0);
        QVERIFY(shell.isRecording());
        QVERIFY(spied.recordingBar->hotKey);
        QStringList log = spied.takeLog();
        // Retarget entries may turn up while the test waits and have no bearing on the question.
        // Without them, closing the panel has to be the one thing logged.
        log.removeAll(QStringLiteral("retarget"));
        QCOMPARE(log, QStringList{"closePopover"});
        // Asked again later, the app is asked again.
        shell.requestQuit();
        QTest::qWait(50);
        QCOMPARE(approved.count(), 0);
    }

    // The handler would refuse any quit, so the approval shows that a restart goes round the
    // question. The restarter is set to fail, which must not keep the old process alive either.
    void afterARestartTheProcessEndsUnasked()
    {
        SpiedShell spied;
        spied.restarter.starts = false;
        HostChannels channels;
        int confirms = 0;
        channels.appEnd(HostChannels::shell).setHandler([&confirms](QString method, QVariant) -> QCoro::Task<QVariant> {
            if (method == QLatin1String("confirmQuit"))
                ++confirms;
            co_return false;
        });
        MacShell &shell = *spied.shell;
        shell.attach(channels);
        awaitTask(shell.handle(QStringLiteral("state"), QVariantMap{{"status", "idle"}, {"signedIn", true}}));
        QSignalSpy approved(&shell, &MacShell::quitApproved);
        // The restart's answer comes first; the quit follows even though the new start failed.
        const QVariant answer = awaitTask(channels.appEnd(HostChannels::shell).invoke(QStringLiteral("restartApp")));
        QCOMPARE(answer, QVariant());
        QTRY_COMPARE(approved.count(), 1);
        QCOMPARE(spied.restarter.restarts, 1);
        // The shell also remembers the approval, so code that asks later whether quitting is
        // settled gets yes without a new question.
        QVERIFY(shell.quitConfirmed());
        QCOMPARE(confirms, 0);
    }

    // Recording and paused both block the quit, since a paused recording is still unfinished.
    // Stopping does not block it.
    void closingTheWindowQuitsOnlyWhenSetSoAndNotRecording_data()
    {
        QTest::addColumn<bool>("closeQuits");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("quits");
        QTest::newRow("not set") << false << "idle" << false;
        QTest::newRow("set, idle") << true << "idle" << true;
        QTest::newRow("set, stopping") << true << "stopping" << true;
        QTest::newRow("set, recording") << true << "recording" << false;
        QTest::newRow("set, paused") << true << "paused" << false;
    }

    void closingTheWindowQuitsOnlyWhenSetSoAndNotRecording()
    {
        QFETCH(bool, closeQuits);
        QFETCH(QString, status);
        QFETCH(bool, quits);
        SpiedShell spied;
        spied.preferences.setBool(QStringLiteral("closeQuits"), closeQuits);
        awaitTask(spied.shell->handle(QStringLiteral("state"), QVariantMap{{"status", status}}));
        // Asks only for the shell's judgement. No quit is requested and no channel is attached, so
        // the app has no say here.
        QCOMPARE(spied.shell->quitsWhenWindowCloses(), quits);
    }
};

QTEST_GUILESS_MAIN(TestQuitQuestion)
#include "tst_quit_question.moc"
