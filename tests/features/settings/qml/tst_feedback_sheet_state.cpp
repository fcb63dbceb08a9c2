/*
 * Tests the sheet that sends a mood rating with an optional message. HeldFeedbackServices records
 * each submission and suspends it until the test emits settled(), and its fake clock lets the
 * 15-second limit and the 2-second thanks pass without real waiting. A test sets the services,
 * chooses a mood, sends, then either settles the submission or advances the clock. Usage events
 * are recorded too, because a stored row must be reported even when the sheet is already gone.
 */
#include "core/l10n/current_app_locale.h"
#include "fake_timers.h"
#include "features/settings/qml/feedback_sheet_state.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// The backend as the test answers it: each submission waits until the test settles it.
class HeldFeedbackServices final : public QObject, public FeedbackServices
{
    Q_OBJECT
public:
    NetworkStatus status = NetworkStatus::online;
    // The timers the sheet asks for come from this clock, so they fire when a test calls advance()
    // and not with real time.
    FakeTimers clock;
    struct Sent
    {
        QString message;
        int rating;
    };
    QList<Sent> sent;
    QList<QPair<QString, QVariantMap>> events;

    NetworkStatus networkStatus() const override { return status; }
    // The message is taken by value because the coroutine goes on after the caller's string may be
    // gone. The submission is recorded before the wait, so tests see it as soon as send() returns.
    QCoro::Task<> submit(QString message, int rating) override
    {
        sent.append({message, rating});
        // False is turned into an exception, which is how a refused insert reaches the sheet.
        const bool ok = co_await qCoro(this, &HeldFeedbackServices::settled);
        if (!ok)
            throw std::runtime_error("insert refused");
    }
    void track(const QString &event, const QVariantMap &properties) override { events.append({event, properties}); }
    std::unique_ptr<TriageTimer> timer() override { return clock.factory()(); }

signals:
    void settled(bool ok);
};

const QString kOffline = QStringLiteral("This needs the internet. Try again once you're connected.");
const QString kTooLong = QStringLiteral("Sending is taking too long. Check your connection and try again.");
const QString kFailed = QStringLiteral("Couldn't send feedback. Please try again.");

} // namespace

class TestFeedbackSheetState : public QObject
{
    Q_OBJECT

private slots:
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    // A mood is required: text alone neither enables sending nor reaches the services.
    void noMoodNoSending()
    {
        auto services = std::make_shared<HeldFeedbackServices>();
        FeedbackSheetState sheet;
        sheet.setServices(services);
        QVERIFY(!sheet.canSend());
        sheet.send(QStringLiteral("typed but no mood"));
        QVERIFY(services->sent.isEmpty());
        QVERIFY(!sheet.sending());
    }

    // While offline, a press shows the reason but leaves canSend() true, so the user can press
    // again. Nothing is submitted and no event is tracked.
    void offlineRefusesEachPressAndSendsNothing()
    {
        auto services = std::make_shared<HeldFeedbackServices>();
        services->status = NetworkStatus::offline;
        FeedbackSheetState sheet;
        sheet.setServices(services);
        sheet.choose(4);
        sheet.send(QStringLiteral("great"));
        QCOMPARE(sheet.error(), kOffline);
        QVERIFY(sheet.canSend());
        sheet.send(QStringLiteral("great"));
        QVERIFY(services->sent.isEmpty());
        QVERIFY(services->events.isEmpty());
        // Another mood clears the line.
        sheet.choose(3);
        QCOMPARE(sheet.error(), QString());
    }

    void storedRowThanksAndClosesTwoSecondsLater_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasMessage");
        QTest::newRow("online") << int(NetworkStatus::online) << " great " << true;
        // Blocked is not treated as offline: the submission still goes out.
        QTest::newRow("blocked still sends") << int(NetworkStatus::blocked) << "great" << true;
        // A message of spaces is sent as an empty text, and the event then says has_message is
        // false.
        QTest::newRow("blank message") << int(NetworkStatus::online) << "   " << false;
    }
    void storedRowThanksAndClosesTwoSecondsLater()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, hasMessage);
        auto services = std::make_shared<HeldFeedbackServices>();
        services->status = NetworkStatus(status);
        FeedbackSheetState sheet;
        sheet.setServices(services);
        QSignalSpy closed(&sheet, &FeedbackSheetState::closeRequested);
        // GIVEN a mood and a message, WHEN sent
        sheet.choose(4);
        sheet.send(message);
        // These checks need no waiting, because send() has already reached the held submission
        // when it returns.
        QVERIFY(sheet.sending());
        QVERIFY(!sheet.canSend());
        QCOMPARE(services->sent.size(), 1);
        // The text is trimmed before it is sent, so " great " arrives as "great".
        QCOMPARE(services->sent[0].message, message.trimmed());
        QCOMPARE(services->sent[0].rating, 4);
        // A second press while it runs sends nothing more.
        sheet.send(message);
        QCOMPARE(services->sent.size(), 1);
        // No event may be tracked before the backend has answered, since the row might still be
        // refused.
        QVERIFY(services->events.isEmpty());
        // THEN the stored row is reported, the thanks show and the sheet asks to close after 2 s
        emit services->settled(true);
        QTRY_VERIFY(sheet.sent());
        QCOMPARE(services->events.size(), 1);
        QCOMPARE(services->events[0].first, "feedback_submitted");
        QCOMPARE(services->events[0].second.value("rating").toInt(), 4);
        QCOMPARE(services->events[0].second.value("has_message").toBool(), hasMessage);
        // Stops 1 ms short of the pause and then steps over it: at 1999 ms there is no close
        // request, at 2000 ms there is exactly one.
        services->clock.advance(1999ms);
        QCOMPARE(closed.size(), 0);
        services->clock.advance(1ms);
        QCOMPARE(closed.size(), 1);
    }

    // Running out of time and being refused lead to different texts, but both must leave the sheet
    // ready for another try.
    void fifteenSecondsAgainstAnotherFailure_data()
    {
        QTest::addColumn<bool>("timesOut");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no answer in 15 s") << true << kTooLong;
        QTest::newRow("refused at once") << false << kFailed;
    }
    void fifteenSecondsAgainstAnotherFailure()
    {
        QFETCH(bool, timesOut);
        QFETCH(QString, expected);
        auto services = std::make_shared<HeldFeedbackServices>();
        FeedbackSheetState sheet;
        sheet.setServices(services);
        sheet.choose(2);
        sheet.send(QStringLiteral("slow"));
        if (timesOut) {
            // At 14999 ms the send is still running; the next millisecond completes the 15 seconds
            // and ends it.
            services->clock.advance(14999ms);
            QVERIFY(sheet.sending());
            services->clock.advance(1ms);
        } else {
            emit services->settled(false);
        }
        QTRY_COMPARE(sheet.error(), expected);
        QVERIFY(!sheet.sending());
        // The mood stays, so the user can send again.
        QCOMPARE(sheet.rating(), 2);
        QVERIFY(sheet.canSend());
        // A late answer to a timed-out send changes nothing on the sheet.
        if (timesOut) {
            // The held submission is still waiting after the time-out, so this emit resumes it
            // with success. The sheet must keep its error and not switch to the thanks.
            emit services->settled(true);
            QCoreApplication::processEvents();
            QVERIFY(!sheet.sent());
            QCOMPARE(sheet.error(), expected);
        }
        // Leaves room for one report of a row stored late, but not for two.
        QVERIFY(services->events.size() <= 1);
    }

    void closingDuringTheThanksClosesOnce()
    {
        auto services = std::make_shared<HeldFeedbackServices>();
        FeedbackSheetState sheet;
        sheet.setServices(services);
        QSignalSpy closed(&sheet, &FeedbackSheetState::closeRequested);
        sheet.choose(5);
        // An empty message is enough to send, since a mood has been chosen.
        sheet.send(QString());
        emit services->settled(true);
        QTRY_VERIFY(sheet.sent());
        // WHEN the user closes it during the pause, THEN the delayed close does nothing
        sheet.dismissed();
        // Three seconds go well past the 2-second pause, so a delayed close that was still active
        // would show up here.
        services->clock.advance(3s);
        QCOMPARE(closed.size(), 0);
    }

    void aSheetGoneBeforeTheAnswerStillReportsTheRow()
    {
        auto services = std::make_shared<HeldFeedbackServices>();
        {
            // The sheet is destroyed at the end of this block while its submission is still
            // suspended. The report must therefore depend on the services, which the test keeps
            // alive, and not on the sheet.
            FeedbackSheetState sheet;
            sheet.setServices(services);
            sheet.choose(1);
            sheet.send(QStringLiteral("bye"));
        }
        emit services->settled(true);
        QTRY_COMPARE(services->events.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFeedbackSheetState)
#include "tst_feedback_sheet_state.moc"
