// From reminders to weekly notifications: ids and payload, messages that differ, the reminders' id range,
// when each first shows, the queue that keeps only the newest request, and start-up and sign-out.
#include "domain/reminders/reminder_scheduler.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/local_notifications/desktop_local_notifications.h"
#include "desktop_notifications/fake_desktop_notifier.h"
#include "domain/reminders/latest_only_queue.h"
#include "domain/reminders/reminder_messages.h"
#include "domain/reminders/reminder_store.h"
#include "domain/reminders/scheduler_reminder_cancellation.h"

#include "await_task.h"
#include "boxes/box_store.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <vector>

using namespace corvella;

namespace {

// One fixed zone serves both the plugin's clock and the expected dates, so results do not depend
// on the machine's own zone.
const QTimeZone kBerlin("Europe/Berlin");

// Joins a real store, scheduler and desktop plugin, with only the notifier and the clock replaced.
// Members are built in the order declared and each takes references to earlier ones, so folder,
// boxes, store, desktop, notifications and scheduler must keep this order.
struct SchedulerFixture
{
    QTemporaryDir folder;
    BoxStore boxes{folder.path()};
    std::optional<QString> user = QStringLiteral("u1");
    ReminderStore store{boxes, [this] { return user; }};
    FakeDesktopNotifier desktop;
    DesktopLocalNotifications notifications{desktop};
    QDateTime now = QDateTime(QDate(2026, 3, 3), QTime(10, 0), kBerlin); // a Tuesday
    // Supplies the Burmese catalogue while initTestCase sets the app locale to English, so a test
    // can tell which of the two the scheduler used. The inner coroutine lambda captures nothing,
    // so it does not matter that the lambda object is gone before the task ends.
    ReminderScheduler scheduler{notifications, store, [] {
        return []() -> QCoro::Task<const AppLocalizations *> { co_return &lookupAppLocalizations(QStringLiteral("my")); }();
    }};

    // The clock reads now at each call, so a test can move the time after the fixture is built.
    SchedulerFixture() { notifications.desktopPlugin().setClock([this] { return now; }, kBerlin); }

    // Keyed by id, so keys() comes out in ascending order whatever order the plugin reports its
    // requests in.
    QMap<int, LocalNotificationRequest> pending()
    {
        QMap<int, LocalNotificationRequest> byId;
        for (const LocalNotificationRequest &request : notifications.desktopPlugin().pendingRequests())
            byId.insert(request.id, request);
        return byId;
    }
};

LocalNotificationRequest otherRequest(int id)
{
    return {id, QStringLiteral("Other"), QString(), QString(), QString()};
}

// Holds the first job at a closed gate while more are submitted, which makes the overlap of runs
// repeatable. A job is written to ran before it may throw, so ran lists failed jobs too.
struct QueueWorld
{
    QList<int> ran;
    QSet<int> failing;
    Latch gate;
    LatestOnlyQueue<int> queue{[this](int job) -> QCoro::Task<> {
        if (!gate.isOpen())
            co_await qCoro(&gate, &Latch::opened);
        ran.append(job);
        if (failing.contains(job))
            throw std::runtime_error("scheduling failed");
    }};
};

// Whether the task failed once it finished.
QCoro::Task<bool> queueFailed(QCoro::Task<> task)
{
    // Awaiting a failed task rethrows its exception here. Turning it into a bool lets a test
    // assert on failure as an ordinary value.
    try {
        co_await std::move(task);
        co_return false;
    } catch (...) {
        co_return true;
    }
}

} // namespace

class TestReminderScheduler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void eachDayIsAWeeklyNotificationWithItsOwnMessage()
    {
        SchedulerFixture f;
        awaitTask(f.scheduler.sync({{1, 8, 30, {1, 3}}, {2, 20, 0, {5}}}, nullptr));
        const QMap<int, LocalNotificationRequest> pending = f.pending();
        // The ids fit 900000 + 10 × reminder id + weekday: reminder 1 on day 3 gives 900013, and
        // reminder 2 on day 5 gives 900025. A reminder with two days therefore needs two
        // notifications.
        QCOMPARE(pending.keys(), QList<int>({900011, 900013, 900025}));
        QSet<QString> titles;
        for (const LocalNotificationRequest &request : pending) {
            // Compared as text, so the order of the keys and the absence of spaces count.
            QCOMPARE(request.payload, QStringLiteral(R"({"link":"/","type":"recording_reminder"})"));
            titles.insert(request.title);
        }
        QCOMPARE(titles.size(), 3);
        // Now is Tuesday 3 March, and 900011 is reminder 1 on Monday, so its first showing is the
        // Monday after, 9 March.
        QCOMPARE(f.notifications.desktopPlugin().nextShowing(900011), QDateTime(QDate(2026, 3, 9), QTime(8, 30), kBerlin));
    }

    void messagesInTheCataloguesLanguage()
    {
        const QList<ReminderMessage> english = reminderMessagesFor(lookupAppLocalizations(QStringLiteral("en")));
        const QList<ReminderMessage> burmese = reminderMessagesFor(lookupAppLocalizations(QStringLiteral("my")));
        QCOMPARE(english.size(), 30);
        QCOMPARE(burmese.size(), 30);
        QCOMPARE(english.first().title, QStringLiteral("Time to record"));
        QCOMPARE(burmese.first().title, QStringLiteral("အသံသွင်းဖို့ အချိန်တန်ပြီ"));

        // THEN a resync from the store with no catalogue given uses the stored language's
        SchedulerFixture f;
        awaitTask(f.store.save({{1, 8, 30, {1}}}, std::nullopt));
        awaitTask(f.scheduler.resyncFromStore(nullptr));
        QList<QString> burmeseTitles;
        for (const ReminderMessage &message : burmese)
            burmeseTitles.append(message.title);
        // Any of the Burmese titles will do, since which message a notification gets is not fixed
        // by this test.
        QVERIFY(burmeseTitles.contains(f.pending().value(900011).title));
    }

    void otherIdsAreLeftAlone()
    {
        SchedulerFixture f;
        awaitTask(f.notifications.ensureInitialized());
        LocalNotificationPlugin &plugin = f.notifications.plugin();
        // The four ids sit on both sides of each edge of the reminders' range. 900000 and
        // 1999999999 are the first and last inside it and get cancelled by the empty sync, while
        // 899999 and 2000000000 lie just outside and must survive.
        plugin.scheduleWeekly(otherRequest(899999), {1, QTime(9, 0)});
        plugin.scheduleWeekly(otherRequest(2000000000), {1, QTime(9, 0)});
        plugin.scheduleWeekly(otherRequest(900000), {1, QTime(9, 0)});
        plugin.scheduleWeekly(otherRequest(1999999999), {1, QTime(9, 0)});
        awaitTask(f.scheduler.sync({}, nullptr));
        QCOMPARE(f.pending().keys(), QList<int>({899999, 2000000000}));
    }

    void emptyDaysOnlyCancel()
    {
        SchedulerFixture f;
        awaitTask(f.scheduler.sync({{1, 8, 30, {1}}}, nullptr));
        // Reminders without days schedule nothing, but the sync still clears what the earlier one
        // left, so 900011 disappears.
        awaitTask(f.scheduler.sync({{1, 8, 30, {}}, {2, 9, 0, {}}}, nullptr));
        QVERIFY(f.pending().isEmpty());
    }

    void firstShowing_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("first");

        const QDateTime tuesday10(QDate(2026, 3, 3), QTime(10, 0), kBerlin);
        QTest::newRow("Tuesday 09:00, passed") << tuesday10 << 2 << QTime(9, 0) << QDateTime(QDate(2026, 3, 10), QTime(9, 0), kBerlin);
        // A time equal to now counts as passed, so the first showing is a full week later. Only a
        // strictly later time still shows today.
        QTest::newRow("Tuesday 10:00, now") << tuesday10 << 2 << QTime(10, 0) << QDateTime(QDate(2026, 3, 10), QTime(10, 0), kBerlin);
        QTest::newRow("Tuesday 10:30, later today") << tuesday10 << 2 << QTime(10, 30) << QDateTime(QDate(2026, 3, 3), QTime(10, 30), kBerlin);
        // Clocks go forward on Sunday 29 March at 02:00 and back on Sunday 25 October at 03:00.
        QTest::newRow("across spring forward keeps the time of day")
            << QDateTime(QDate(2026, 3, 27), QTime(12, 0), kBerlin) << 1 << QTime(8, 30)
            << QDateTime(QDate(2026, 3, 30), QTime(8, 30), kBerlin);
        // 02:30 does not exist on that Sunday because the clock jumps from 02:00 to 03:00, so the
        // showing lands an hour later, at 03:30, on the same date.
        QTest::newRow("in the spring-forward gap, once, at the moved time")
            << QDateTime(QDate(2026, 3, 27), QTime(12, 0), kBerlin) << 7 << QTime(2, 30)
            << QDateTime(QDate(2026, 3, 29), QTime(3, 30), kBerlin);
        // Counting fixed 24-hour days would drift here: 72 hours after Friday 08:30 is Monday
        // 07:30, because the night of the change is an hour longer. The date has to advance by
        // calendar days.
        QTest::newRow("across fall back keeps the time of day")
            << QDateTime(QDate(2026, 10, 23), QTime(12, 0), kBerlin) << 1 << QTime(8, 30)
            << QDateTime(QDate(2026, 10, 26), QTime(8, 30), kBerlin);
    }

    void firstShowing()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, weekday);
        QFETCH(QTime, time);
        QFETCH(QDateTime, first);
        SchedulerFixture f;
        // Set before the sync, so that scheduling already sees the row's time.
        f.now = now;
        awaitTask(f.scheduler.sync({{1, time.hour(), time.minute(), {weekday}}}, nullptr));
        // The reminder has id 1, so its notifications start from 900010, and Sunday, day 7, is
        // 900017.
        QCOMPARE(f.notifications.desktopPlugin().nextShowing(900010 + weekday), first);
    }

    void aFailedSchedulingReachesItsCaller()
    {
        SchedulerFixture f;
        f.desktop.available = false;
        // A direct sync passes the exception on, so its caller can report that nothing was
        // scheduled.
        QVERIFY(awaitTask(queueFailed(f.scheduler.sync({{1, 8, 30, {1}}}, nullptr))));
        // THEN resync and cancel swallow it
        awaitTask(f.store.save({{1, 8, 30, {1}}}, std::nullopt));
        awaitTask(f.scheduler.resyncFromStore(nullptr));
        awaitTask(f.scheduler.cancelAll());
        f.desktop.available = true;
        // The saved list is enough to recover: once the notifier is back, a resync schedules it,
        // and the earlier failures do not block the queue.
        awaitTask(f.scheduler.resyncFromStore(nullptr));
        QCOMPARE(f.pending().keys(), QList<int>({900011}));
    }

    void signOutCancelsAndANeverUsedBoxAsksNothing()
    {
        SchedulerFixture f;
        awaitTask(f.scheduler.cancelAll());
        awaitTask(f.scheduler.resyncFromStore(nullptr));
        // Nothing has been saved yet, so neither cancelling nor resyncing may reach the notifier
        // at all. The save below marks the box as used, and from then on a resync does its work.
        QCOMPARE(f.desktop.capabilityCalls, 0);

        awaitTask(f.store.save({{1, 8, 30, {1, 3}}}, std::nullopt));
        awaitTask(f.scheduler.resyncFromStore(nullptr));
        QCOMPARE(f.pending().size(), 2);
        // WHEN the sign-out's cancel step runs
        SchedulerReminderCancellation cancellation(f.scheduler);
        awaitTask(cancellation.cancelAll());
        QVERIFY(f.pending().isEmpty());
    }

    void fiveSubmissionsDuringARunGiveOneMoreRun()
    {
        QueueWorld w;
        // Job 1 starts at once and waits at the gate, so the jobs that follow arrive during its
        // run.
        auto first = w.queue.run(1);
        std::vector<QCoro::Task<>> later;
        for (int job = 2; job <= 6; ++job)
            later.push_back(w.queue.run(job));
        w.gate.open();
        awaitTask(std::move(first));
        // All five tasks must finish, although jobs 2 to 5 never ran: their callers are answered
        // by the run of job 6. A task can be moved but not copied, hence the move.
        for (QCoro::Task<> &task : later)
            awaitTask(std::move(task));
        QCOMPARE(w.ran, QList<int>({1, 6}));
    }

    void everyCoveredCallerGetsTheFailureAndTheNextRunGoesOn()
    {
        QueueWorld w;
        w.failing = {3};
        auto first = w.queue.run(1);
        auto replaced = w.queue.run(2);
        auto covering = w.queue.run(3);
        w.gate.open();
        QVERIFY(!awaitTask(queueFailed(std::move(first))));
        // Job 2 was replaced by job 3, so its caller gets job 3's failure. Job 1 was already
        // running and keeps its own success.
        QVERIFY(awaitTask(queueFailed(std::move(replaced))));
        QVERIFY(awaitTask(queueFailed(std::move(covering))));
        // A failed run must not leave the queue stuck or carry its error into the next job.
        QVERIFY(!awaitTask(queueFailed(w.queue.run(4))));
        QCOMPARE(w.ran, QList<int>({1, 3, 4}));
    }
};

QTEST_GUILESS_MAIN(TestReminderScheduler)
#include "tst_reminder_scheduler.moc"
