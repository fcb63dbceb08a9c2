// Editing the reminder list: duplicates, ids, undo, edits made while the list loads, and the failures that
// must read as "not scheduled".
#include "domain/reminders/recording_reminders_controller.h"

#include "await_task.h"
#include "core/state/latch.h"

#include <QCoroSignal>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Runs the controller on in-memory callbacks in place of a real store and scheduler. The callbacks
// capture this and read the members at each call, so a test can change saveWorks or syncWorks
// after construction, and the fixture must stay where it was built.
struct ControllerFixture
{
    RecordingReminders stored;
    RecordingReminders lastSynced;
    int syncs = 0;
    bool saveWorks = true;
    bool syncWorks = true;
    Latch *loadGate = nullptr;
    std::unique_ptr<RecordingRemindersController> controller;

    explicit ControllerFixture(RecordingReminders initial = {}, std::optional<QString> uid = QStringLiteral("u1"),
                               bool gated = false)
        : stored(std::move(initial))
    {
        // The load callback looks at loadGate when it is called, so the gate has to exist before
        // the controller that is given the callback.
        if (gated)
            loadGate = new Latch();
        controller = std::make_unique<RecordingRemindersController>(
            uid,
            [this](QString) -> QCoro::Task<RecordingReminders> {
                // A Qt signal is not remembered for late listeners, so a load that begins after
                // the gate has opened must skip the wait or it would never finish.
                if (loadGate && !loadGate->isOpen())
                    co_await qCoro(loadGate, &Latch::opened);
                co_return stored;
            },
            [this](RecordingReminders list, QString) -> QCoro::Task<bool> {
                // A refused save leaves stored at its earlier value, while the controller's own
                // list may already have moved on.
                if (saveWorks)
                    stored = list;
                co_return saveWorks;
            },
            [this](RecordingReminders list) -> QCoro::Task<> {
                // Counted before the throw, so failed attempts count as well, whereas lastSynced
                // changes only when the sync succeeds.
                ++syncs;
                if (!syncWorks)
                    throw std::runtime_error("no notification server");
                lastSynced = list;
                co_return;
            });
    }
    ~ControllerFixture() { delete loadGate; }

    // Keeps the controller's order rather than sorting, so comparing with an expected list checks
    // positions as well as ids.
    QList<int> ids() const
    {
        QList<int> result;
        for (const RecordingReminder &reminder : controller->reminders())
            result.append(reminder.id);
        return result;
    }
};

} // namespace

class TestRecordingRemindersController : public QObject
{
    Q_OBJECT
private slots:
    void duplicatesAreRefused()
    {
        ControllerFixture f;
        const QList<int> workdays = RecordingRemindersController::kWorkdays;
        QCOMPARE(awaitTask(f.controller->add(QTime(9, 0), workdays)), ReminderAddResult::added);
        // The same days in another order at the same time are the same slot. The sync count stays
        // at 1 because a duplicate is refused before anything is scheduled.
        QCOMPARE(awaitTask(f.controller->add(QTime(9, 0), {5, 4, 3, 2, 1})), ReminderAddResult::duplicate);
        QCOMPARE(f.syncs, 1);
        // Monday at 09:00 is already covered by the workdays reminder, yet this is accepted: only
        // an equal set of days makes a duplicate, not an overlap.
        QCOMPARE(awaitTask(f.controller->add(QTime(9, 0), {1})), ReminderAddResult::added);
        QCOMPARE(f.ids(), QList<int>({1, 2}));
        QCOMPARE(f.stored, f.controller->reminders());
        QCOMPARE(f.lastSynced, f.controller->reminders());
    }

    void idsFollowTheLargest()
    {
        // The gap at 3 and 4 is deliberate input: the next id is the largest plus one, 5 + 1 = 6,
        // and gaps are not filled.
        ControllerFixture f({{1, 8, 0, {1}}, {2, 8, 0, {2}}, {5, 8, 0, {5}}});
        QCOMPARE(awaitTask(f.controller->add(QTime(10, 0), {1})), ReminderAddResult::added);
        QCOMPARE(f.ids(), QList<int>({1, 2, 5, 6}));
        QVERIFY(awaitTask(f.controller->remove(6)));
        // With 6 removed the largest id is 5 again, so 6 is handed out a second time. An id is
        // therefore unique within the list but not over time, which matters to whoever restores a
        // removed reminder.
        QCOMPARE(awaitTask(f.controller->add(QTime(11, 0), {1})), ReminderAddResult::added);
        QCOMPARE(f.ids(), QList<int>({1, 2, 5, 6}));
    }

    void restoreGoesBackInIdOrderOnce()
    {
        ControllerFixture f({{1, 8, 0, {1}}, {2, 9, 0, {2}}, {3, 10, 0, {3}}});
        // Copied before the removal, because restore needs the whole reminder and the list no
        // longer holds it by then.
        const RecordingReminder removed = f.controller->reminders().at(1);
        QVERIFY(awaitTask(f.controller->remove(2)));
        QVERIFY(awaitTask(f.controller->restore(removed)));
        QCOMPARE(f.ids(), QList<int>({1, 2, 3}));
        // Read after the first restore, so the comparison below shows that restoring a reminder
        // already present succeeds without another sync.
        const int syncs = f.syncs;
        QVERIFY(awaitTask(f.controller->restore(removed)));
        QCOMPARE(f.syncs, syncs);
        QCOMPARE(f.ids(), QList<int>({1, 2, 3}));
    }

    void restoreAfterItsIdWasReusedTakesAFreshOne()
    {
        ControllerFixture f({{1, 8, 0, {1}}, {2, 9, 0, {2}}});
        const RecordingReminder removed = f.controller->reminders().at(1);
        QVERIFY(awaitTask(f.controller->remove(2)));
        // Only id 1 is left, so the new reminder gets 1 + 1 = 2, the id the removed one had.
        QCOMPARE(awaitTask(f.controller->add(QTime(12, 0), {4})), ReminderAddResult::added);
        QVERIFY(awaitTask(f.controller->restore(removed)));
        QCOMPARE(f.ids(), QList<int>({1, 2, 3}));
        // The restored reminder now has id 3 and the copy still has id 2, so sameSlotAs has to
        // compare time and days without the id. The 12:00 reminder keeps id 2 at index 1.
        QVERIFY(f.controller->reminders().at(2).sameSlotAs(removed));
        QCOMPARE(f.controller->reminders().at(1).hour, 12);
    }

    void dayTogglesAndTimes()
    {
        ControllerFixture f({{1, 8, 0, {1}}});
        // The days go from {1} to {1, 7}, then {7}, then none, since each call flips one day.
        QVERIFY(awaitTask(f.controller->toggleDay(1, 7)));
        QCOMPARE(f.controller->reminders().at(0).days, QList<int>({1, 7}));
        QVERIFY(awaitTask(f.controller->toggleDay(1, 1)));
        QVERIFY(awaitTask(f.controller->toggleDay(1, 7)));
        // The last day off: the reminder stays, with no days
        QCOMPARE(f.controller->reminders().size(), 1);
        QVERIFY(f.controller->reminders().at(0).days.isEmpty());
        // A reminder without days can still be edited, and the new time is read from stored to
        // show that it was saved, not just displayed.
        QVERIFY(awaitTask(f.controller->setTime(1, QTime(21, 45))));
        QCOMPARE(f.stored.at(0).time(), QTime(21, 45));
    }

    void failuresReadAsNotScheduled_data()
    {
        QTest::addColumn<bool>("saveWorks");
        QTest::addColumn<bool>("syncWorks");
        QTest::newRow("save fails") << false << true;
        QTest::newRow("scheduling fails") << true << false;
    }

    void failuresReadAsNotScheduled()
    {
        QFETCH(bool, saveWorks);
        QFETCH(bool, syncWorks);
        ControllerFixture f;
        f.saveWorks = saveWorks;
        f.syncWorks = syncWorks;
        // Either failure gives the same result, so the caller cannot tell a failed save from
        // failed scheduling.
        QCOMPARE(awaitTask(f.controller->add(QTime(9, 0), {1})), ReminderAddResult::notScheduled);
        // The screen keeps showing the change
        QCOMPARE(f.controller->reminders().size(), 1);
        // The list was empty, so the reminder added above has id 1. A later edit reports failure
        // too, as a plain false.
        QVERIFY(!awaitTask(f.controller->toggleDay(1, 2)));
    }

    void signedOutRefusesEveryEdit()
    {
        ControllerFixture f({}, std::nullopt);
        // With no uid there is no list to wait for, so the controller counts as loaded straight
        // after construction.
        QVERIFY(f.controller->loaded());
        QCOMPARE(awaitTask(f.controller->add(QTime(9, 0), {1})), ReminderAddResult::notScheduled);
        // Unlike a failed save or sync, an edit refused for lack of a user leaves the list
        // unchanged and never reaches the sync callback.
        QVERIFY(f.controller->reminders().isEmpty());
        QCOMPARE(f.syncs, 0);
    }

    void editsMadeWhileLoadingApplyToTheLoadedList()
    {
        ControllerFixture f({{4, 8, 0, {1}}}, QStringLiteral("u1"), true);
        QVERIFY(!f.controller->loaded());
        // A QCoro task starts running when it is called, so the edit is already under way here and
        // is held up by the closed gate.
        auto adding = f.controller->add(QTime(9, 0), {2});
        QVERIFY(!adding.isReady());
        f.loadGate->open();
        QCOMPARE(awaitTask(std::move(adding)), ReminderAddResult::added);
        // Id 5 proves that the edit was applied to the loaded list, whose largest id is 4. Applied
        // to the empty list it would have taken id 1, and the loaded reminder could have been
        // lost.
        QCOMPARE(f.ids(), QList<int>({4, 5}));
    }
};

QTEST_GUILESS_MAIN(TestRecordingRemindersController)
#include "tst_recording_reminders_controller.moc"
