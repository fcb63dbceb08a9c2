// The first-run prompt chain: the quiet first launch, one prompt per run in step order, waiting while the user
// is busy (on a fake clock), only the survey after a long wait, the update sheet ending the chain, the push
// nudge's cadence over several launches, the nudge on resume and the reminders intro.
#include "features/shell/screen/nudge_chain.h"

#include "await_task.h"
#include "boxes/box_store.h"
#include "coro/next_emission.h"
#include "domain/settings/first_run/notification_nudge_store.h"
#include "keychain/in_memory_keychain_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <stdexcept>

using namespace corvella;

Q_DECLARE_METATYPE(corvella::PushPermissionStatus)

namespace {

// Time that passes only when the test says so. Sleepers wake once the clock has reached their time.
class FakeClock : public QObject
{
    Q_OBJECT
public:
    int nowMs = 0;
    QList<int> requested;

    QCoro::Task<void> sleep(int ms)
    {
        requested << ms;
        const int due = nowMs + ms;
        QPointer<FakeClock> self(this);
        while (self && self->nowMs < due) {
            auto ticked = nextEmission(this, &FakeClock::ticked);
            co_await ticked;
        }
    }

    // Moves the clock on in steps of a second, letting every sleeper that is due run.
    void advance(int ms)
    {
        for (int passed = 0; passed < ms; passed += 1000) {
            nowMs += std::min(1000, ms - passed);
            emit ticked();
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
        }
    }

signals:
    void ticked();
};

QString stepName(NudgeStep step)
{
    switch (step) {
    case NudgeStep::language: return QStringLiteral("language");
    case NudgeStep::survey: return QStringLiteral("survey");
    case NudgeStep::macSetup: return QStringLiteral("macSetup");
    case NudgeStep::retention: return QStringLiteral("retention");
    case NudgeStep::push: return QStringLiteral("push");
    case NudgeStep::reminders: return QStringLiteral("reminders");
    }
    return {};
}

struct NudgeWorld;

// The steps of other areas and the push cadence as the world scripts them; each ask is written down.
class WorldSteps final : public NudgeChainSteps
{
public:
    explicit WorldSteps(NudgeWorld &world)
        : m_world(world)
    {
    }

    QCoro::Task<void> waitForProfile(int) override { co_return; }
    QCoro::Task<bool> showStep(NudgeStep step, std::function<bool()> canInterrupt) override;
    QCoro::Task<bool> shouldNudgePush() override;
    QCoro::Task<void> markPushNudged() override;

private:
    NudgeWorld &m_world;
};

// The chain's surroundings: which steps are due, whether the user may be interrupted, and what was shown.
struct NudgeWorld
{
    InMemoryKeychainStore keychain;
    FakeClock clock;
    FirstRunNeighbours neighbours;
    bool interruptible = true;
    QSet<QString> due;
    QString failing;
    QStringList asked;
    QStringList shown;
    PushPermissionStatus permission = PushPermissionStatus::unknown;
    bool nudgeDue = false;
    int nudgesMarked = 0;
    // Where set, the push cadence is this store's rather than nudgeDue.
    NotificationNudgeStore *cadence = nullptr;
    // Runs as a step of another area is asked for.
    std::function<void()> onStepAsked;
    bool reminderIntroShown = true;
    int reminders = 0;
    int remindersMarked = 0;

    explicit NudgeWorld(bool firstLaunchPassed = true)
    {
        if (firstLaunchPassed)
            keychain.setItem(QString::fromLatin1(kShellFirstLaunchQuietDoneKey), QStringLiteral("true"));
        neighbours.pushPermission = [this] { return permission; };
        neighbours.showPushPermissionSheet = [this]() -> QCoro::Task<void> {
            shown << QStringLiteral("push");
            co_return;
        };
        neighbours.reminderIntroShown = [this]() -> QCoro::Task<bool> { co_return reminderIntroShown; };
        neighbours.reminderCount = [this]() -> QCoro::Task<int> { co_return reminders; };
        neighbours.markReminderIntroShown = [this]() -> QCoro::Task<void> {
            ++remindersMarked;
            co_return;
        };
        neighbours.showReminderIntroSheet = [this]() -> QCoro::Task<void> {
            shown << QStringLiteral("reminders");
            co_return;
        };
    }

    NudgeChainServices services()
    {
        NudgeChainServices s;
        s.keychain = &keychain;
        s.canInterrupt = [this] { return interruptible; };
        s.steps = std::make_shared<WorldSteps>(*this);
        s.sleep = [this](int ms) { return clock.sleep(ms); };
        s.neighbours = &neighbours;
        return s;
    }
};

QCoro::Task<bool> WorldSteps::showStep(NudgeStep step, std::function<bool()> canInterrupt)
{
    if (m_world.onStepAsked)
        m_world.onStepAsked();
    const QString name = stepName(step);
    m_world.asked << name;
    if (name == m_world.failing)
        throw std::runtime_error("step failed");
    // A step asks again just before its view opens.
    if (!m_world.due.contains(name) || !canInterrupt())
        co_return false;
    m_world.shown << name;
    co_return true;
}

QCoro::Task<bool> WorldSteps::shouldNudgePush()
{
    if (m_world.cadence) {
        auto asking = m_world.cadence->shouldPrompt();
        co_return co_await std::move(asking);
    }
    m_world.asked << QStringLiteral("push");
    co_return m_world.nudgeDue;
}

QCoro::Task<void> WorldSteps::markPushNudged()
{
    if (m_world.cadence) {
        auto marking = m_world.cadence->markPrompted();
        co_await std::move(marking);
        co_return;
    }
    ++m_world.nudgesMarked;
}

const QStringList kOwnedElsewhere{QStringLiteral("language"), QStringLiteral("survey"), QStringLiteral("macSetup"),
                                  QStringLiteral("retention")};

} // namespace

class TestNudgeChain : public QObject
{
    Q_OBJECT
private slots:
    void firstLaunchShowsNothing();
    void firstLaunchCheckFailureShowsNothing();
    void showsTheFirstDueStepOnly_data();
    void showsTheFirstDueStepOnly();
    void busyUserDefersTheChain();
    void longWaitLeavesOnlyTheSurvey_data();
    void longWaitLeavesOnlyTheSurvey();
    void updateSheetEndsTheChain();
    void updateDialogWaitsForTheChain();
    void failingStepEndsTheRunAndPassesTheFailureOn();
    void pushNudgeCadenceOverLaunches();
    void pushNudgeOnResume_data();
    void pushNudgeOnResume();
    void remindersIntro_data();
    void remindersIntro();
};

void TestNudgeChain::firstLaunchShowsNothing()
{
    // GIVEN a machine on which the shell never ran, with every step due
    NudgeWorld world(false);
    world.due = {QStringLiteral("language"), QStringLiteral("survey")};
    world.permission = PushPermissionStatus::disabled;
    world.nudgeDue = true;
    NudgeChain chain(world.services());

    // WHEN the chain runs, and the app comes back to the front
    awaitTask(chain.runNudgeChain());
    const bool nudged = awaitTask(chain.maybeNudgePush());

    // THEN nothing is asked or shown, and the next launch will run the chain
    QVERIFY(!nudged);
    QVERIFY(world.asked.isEmpty());
    QVERIFY(world.shown.isEmpty());
    QVERIFY(!chain.chainStarted());
    QCOMPARE(world.keychain.items().value(QString::fromLatin1(kShellFirstLaunchQuietDoneKey)), QStringLiteral("true"));

    NudgeChain nextLaunch(world.services());
    awaitTask(nextLaunch.runNudgeChain());
    QCOMPARE(world.shown, QStringList{QStringLiteral("language")});
}

void TestNudgeChain::firstLaunchCheckFailureShowsNothing()
{
    NudgeWorld world;
    world.due = {QStringLiteral("language")};
    world.keychain.failKey(QString::fromLatin1(kShellFirstLaunchQuietDoneKey), QStringLiteral("locked"));
    NudgeChain chain(world.services());

    awaitTask(chain.runNudgeChain());

    QVERIFY(world.asked.isEmpty());
    QVERIFY(!chain.chainStarted());
}

void TestNudgeChain::showsTheFirstDueStepOnly_data()
{
    QTest::addColumn<QStringList>("due");
    QTest::addColumn<QStringList>("expectAsked");
    QTest::addColumn<QStringList>("expectShown");

    QTest::newRow("survey after a skipped language dialog")
        << QStringList{"survey", "retention"} << QStringList{"language", "survey"} << QStringList{"survey"};
    QTest::newRow("language first") << QStringList{"language", "survey"} << QStringList{"language"} << QStringList{"language"};
    QTest::newRow("nothing due") << QStringList{} << kOwnedElsewhere << QStringList{};
}

void TestNudgeChain::showsTheFirstDueStepOnly()
{
    QFETCH(QStringList, due);
    QFETCH(QStringList, expectAsked);
    QFETCH(QStringList, expectShown);

    NudgeWorld world;
    world.due = QSet<QString>(due.cbegin(), due.cend());
    NudgeChain chain(world.services());

    awaitTask(chain.runNudgeChain());

    QVERIFY(chain.chainStarted());
    QCOMPARE(world.asked, expectAsked);
    QCOMPARE(world.shown, expectShown);
    QCOMPARE(chain.promptShown(), !expectShown.isEmpty());
    QVERIFY(!chain.chainRunning());

    // At most one prompt in a run: running the steps again shows nothing more.
    world.asked.clear();
    awaitTask(chain.runChainSteps());
    if (!expectShown.isEmpty())
        QVERIFY(world.asked.isEmpty());
}

void TestNudgeChain::busyUserDefersTheChain()
{
    // GIVEN a recording running when the chain starts
    NudgeWorld world;
    world.due = {QStringLiteral("survey")};
    world.interruptible = false;
    NudgeChain chain(world.services());
    awaitTask(chain.runNudgeChain());
    QVERIFY(world.asked.isEmpty());
    QVERIFY(chain.deferring());

    // WHEN one 3-second check finds the user still busy
    world.clock.advance(3000);
    QCOMPARE(chain.deferredSeconds(), 3);
    QVERIFY(world.asked.isEmpty());

    // AND the recording ends, the shell back on a tab with nothing over it
    world.interruptible = true;
    world.clock.advance(3000);
    // THEN the chain waits 2 more seconds before the first due step shows
    QVERIFY(world.asked.isEmpty());
    world.clock.advance(1000);
    QVERIFY(world.asked.isEmpty());
    world.clock.advance(1000);
    QCOMPARE(world.shown, QStringList{QStringLiteral("survey")});
    QCOMPARE(chain.deferredSeconds(), 3);
    QVERIFY(!chain.deferring());
}

void TestNudgeChain::longWaitLeavesOnlyTheSurvey_data()
{
    QTest::addColumn<int>("busySeconds");
    QTest::addColumn<QStringList>("expectAsked");

    QTest::newRow("90 s: every step") << 90 << kOwnedElsewhere;
    QTest::newRow("93 s: only the survey") << 93 << QStringList{QStringLiteral("survey")};
}

void TestNudgeChain::longWaitLeavesOnlyTheSurvey()
{
    QFETCH(int, busySeconds);
    QFETCH(QStringList, expectAsked);

    NudgeWorld world;
    world.interruptible = false;
    world.permission = PushPermissionStatus::disabled;
    world.nudgeDue = true;
    NudgeChain chain(world.services());
    awaitTask(chain.runNudgeChain());

    world.clock.advance(busySeconds * 1000);
    QCOMPARE(chain.deferredSeconds(), busySeconds);
    world.interruptible = true;
    world.clock.advance(3000 + 2000);

    // The push nudge is not even considered after the long wait.
    QCOMPARE(world.asked.mid(0, expectAsked.size()), expectAsked);
    if (busySeconds > 90)
        QCOMPARE(world.asked, expectAsked);
}

void TestNudgeChain::updateSheetEndsTheChain()
{
    // GIVEN a chain waiting for the user
    NudgeWorld world;
    world.due = {QStringLiteral("language")};
    world.interruptible = false;
    NudgeChain chain(world.services());
    awaitTask(chain.runNudgeChain());

    // WHEN the update sheet shows first
    chain.updatePromptShown();
    world.interruptible = true;
    world.clock.advance(6000);

    // THEN the deferral ends and nothing of the chain, not even the nudge on resume, shows in this run
    QVERIFY(!chain.deferring());
    QVERIFY(world.asked.isEmpty());
    world.permission = PushPermissionStatus::disabled;
    world.nudgeDue = true;
    QVERIFY(!awaitTask(chain.maybeNudgePush()));
    awaitTask(chain.runChainSteps());
    QVERIFY(world.shown.isEmpty());
}

void TestNudgeChain::updateDialogWaitsForTheChain()
{
    NudgeWorld world;
    bool askedWhileRunning = true;
    NudgeChain *chainPointer = nullptr;
    world.onStepAsked = [&] { askedWhileRunning = chainPointer->canShowUpdateDialog(false); };
    NudgeChain chain(world.services());
    chainPointer = &chain;

    awaitTask(chain.runNudgeChain());

    QVERIFY(!askedWhileRunning);
    QVERIFY(chain.canShowUpdateDialog(false));
    QVERIFY(!chain.canShowUpdateDialog(true));
}

void TestNudgeChain::failingStepEndsTheRunAndPassesTheFailureOn()
{
    NudgeWorld world;
    world.failing = QStringLiteral("survey");
    world.due = {QStringLiteral("retention")};
    NudgeChain chain(world.services());

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(chain.runNudgeChain()));

    QCOMPARE(world.asked, (QStringList{QStringLiteral("language"), QStringLiteral("survey")}));
    QVERIFY(!chain.chainRunning());
}

void TestNudgeChain::pushNudgeCadenceOverLaunches()
{
    // GIVEN notifications off and nothing else due, over launches on days the test chooses
    QTemporaryDir folder;
    BoxStore boxes(folder.path());
    const QDateTime start(QDate(2026, 1, 5), QTime(10, 0), QTimeZone::utc());
    QDateTime now = start;
    NotificationNudgeStore store(boxes, [&now] { return now; });

    QStringList sheetDays;
    for (int day : {0, 1, 2, 3, 8, 9, 15, 16, 22, 23, 60}) {
        now = start.addDays(day);
        NudgeWorld world;
        world.permission = PushPermissionStatus::disabled;
        world.cadence = &store;
        NudgeChain chain(world.services());

        awaitTask(chain.runNudgeChain());

        if (world.shown.contains(QStringLiteral("push")))
            sheetDays << QString::number(day);
    }

    // THEN the first day only starts the clock; sheets come 2 days later, then 7 days apart, three at most
    QCOMPARE(sheetDays, (QStringList{"2", "9", "16"}));
}

void TestNudgeChain::pushNudgeOnResume_data()
{
    QTest::addColumn<bool>("firstLaunchPassed");
    QTest::addColumn<bool>("promptShownBefore");
    QTest::addColumn<PushPermissionStatus>("permission");
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("interruptible");
    QTest::addColumn<bool>("expectShown");

    using P = PushPermissionStatus;
    QTest::newRow("due") << true << false << P::disabled << true << true << true;
    QTest::newRow("first launch") << false << false << P::disabled << true << true << false;
    QTest::newRow("a prompt was shown in this run") << true << true << P::disabled << true << true << false;
    QTest::newRow("notifications on") << true << false << P::enabled << true << true << false;
    QTest::newRow("permission unknown") << true << false << P::unknown << true << true << false;
    QTest::newRow("cadence says no") << true << false << P::disabled << false << true << false;
    QTest::newRow("user busy") << true << false << P::disabled << true << false << false;
}

void TestNudgeChain::pushNudgeOnResume()
{
    QFETCH(bool, firstLaunchPassed);
    QFETCH(bool, promptShownBefore);
    QFETCH(PushPermissionStatus, permission);
    QFETCH(bool, due);
    QFETCH(bool, interruptible);
    QFETCH(bool, expectShown);

    NudgeWorld world(firstLaunchPassed);
    NudgeChain chain(world.services());
    awaitTask(chain.runNudgeChain());
    if (promptShownBefore)
        chain.markPromptShown();
    world.permission = permission;
    world.nudgeDue = due;
    world.interruptible = interruptible;
    int refreshes = 0;
    world.neighbours.refreshPushPermission = [&refreshes]() -> QCoro::Task<void> {
        ++refreshes;
        co_return;
    };

    QCOMPARE(awaitTask(chain.maybeNudgePush()), expectShown);

    QCOMPARE(refreshes, 1);
    QCOMPARE(world.shown.contains(QStringLiteral("push")), expectShown);
    QCOMPARE(world.nudgesMarked, expectShown ? 1 : 0);
    QCOMPARE(chain.promptShown(), expectShown || promptShownBefore);
}

void TestNudgeChain::remindersIntro_data()
{
    QTest::addColumn<bool>("introShown");
    QTest::addColumn<int>("reminders");
    QTest::addColumn<PushPermissionStatus>("permission");
    QTest::addColumn<bool>("interruptible");
    QTest::addColumn<bool>("expectShown");
    QTest::addColumn<int>("expectMarked");

    using P = PushPermissionStatus;
    QTest::newRow("due") << false << 0 << P::enabled << true << true << 1;
    QTest::newRow("shown before") << true << 0 << P::enabled << true << false << 0;
    QTest::newRow("user has reminders: marked, not shown") << false << 2 << P::enabled << true << false << 1;
    QTest::newRow("notifications off: neither") << false << 0 << P::disabled << true << false << 0;
    QTest::newRow("busy after the pause: neither") << false << 0 << P::enabled << false << false << 0;
}

void TestNudgeChain::remindersIntro()
{
    QFETCH(bool, introShown);
    QFETCH(int, reminders);
    QFETCH(PushPermissionStatus, permission);
    QFETCH(bool, interruptible);
    QFETCH(bool, expectShown);
    QFETCH(int, expectMarked);

    NudgeWorld world;
    world.reminderIntroShown = introShown;
    world.reminders = reminders;
    world.permission = permission;
    NudgeChain chain(world.services());

    bool finished = false;
    bool result = false;
    auto run = [&]() -> QCoro::Task<void> {
        auto introducing = chain.maybeIntroduceReminders();
        result = co_await std::move(introducing);
        finished = true;
    };
    run();
    world.interruptible = interruptible;
    world.clock.advance(2000);

    QVERIFY(finished);
    QCOMPARE(result, expectShown);
    QCOMPARE(world.shown.contains(QStringLiteral("reminders")), expectShown);
    QCOMPARE(world.remindersMarked, expectMarked);
}

QTEST_GUILESS_MAIN(TestNudgeChain)
#include "tst_nudge_chain.moc"
