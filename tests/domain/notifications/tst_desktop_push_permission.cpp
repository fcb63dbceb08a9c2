/*
 * Checks how DesktopPushPermission turns the push client's answer into a status, which hooks a
 * reading runs, and what enable() does. A test sets the answer on a fake client, builds a
 * PermissionWorld around it, awaits refresh() or enable(), then compares the status with the hook
 * counters. Status is unknown until the first refresh, and it is unknown again when the user is
 * undecided or the reading fails. The hooks do nothing but count and give fixed answers, so no
 * real settings window or notification service is involved.
 */
#include "await_task.h"

#include "domain/notifications/desktop_push_permission.h"
#include "push/fake_push_messaging_client.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

// The data tables below keep both enums in QTest columns, which store values through Qt's
// meta-type system. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(corvella::PushAuthorizationStatus)
Q_DECLARE_METATYPE(corvella::PushPermissionStatus)

namespace {

// A push client whose reading of the permission fails.
class FailingPermissionClient : public FakePushMessagingClient
{
public:
    QCoro::Task<PushAuthorizationStatus> notificationSettings() override
    {
        throw std::runtime_error("no answer");
        // Never reached, but the keyword makes this function a coroutine. The exception is
        // therefore kept in the task and comes out where it is awaited; without it, the throw
        // would leave the call itself.
        co_return PushAuthorizationStatus::authorized;
    }
};

// The permission with its hooks counted.
struct PermissionWorld
{
    // The hooks capture this object's address, so the world must not be copied or moved while the
    // permission exists.
    explicit PermissionWorld(PushMessagingClient &client)
    {
        DesktopPushPermission::Hooks hooks;
        hooks.whenEnabled = [this]() -> QCoro::Task<void> {
            ++enabledRuns;
            co_return;
        };
        hooks.whenDisabled = [this]() -> QCoro::Task<void> {
            ++disabledRuns;
            co_return;
        };
        hooks.openSettings = [this] {
            ++settingsOpened;
            // Reports that the settings were opened. That is not a grant: enable() still answers
            // false in the tests below.
            return true;
        };
        hooks.serverAnswers = [this]() -> QCoro::Task<bool> {
            ++serverAsked;
            // Read when the hook runs, so a test can still change serverRuns after building the
            // world, as long as it does so before refresh().
            co_return serverRuns;
        };
        permission = std::make_unique<DesktopPushPermission>(client, std::move(hooks));
    }
    int enabledRuns = 0;
    int disabledRuns = 0;
    int settingsOpened = 0;
    bool serverRuns = true;
    int serverAsked = 0;
    // Declared last and so destroyed first, while the counters its hooks write to still exist.
    std::unique_ptr<DesktopPushPermission> permission;
};

} // namespace

// The app's permission to notify on this desktop: how it is read, what a reading sets off, and what turning
// it on does.
class TestDesktopPushPermission : public QObject
{
    Q_OBJECT

private slots:
    void refreshMapsAndActs_data()
    {
        QTest::addColumn<PushAuthorizationStatus>("authorization");
        QTest::addColumn<PushPermissionStatus>("status");
        QTest::addColumn<int>("enabledRuns");
        QTest::addColumn<int>("disabledRuns");
        using A = PushAuthorizationStatus;
        using S = PushPermissionStatus;
        QTest::newRow("authorized: nudges reset, device registered") << A::authorized << S::enabled << 1 << 0;
        // Provisional permission runs the enabled hook just as full permission does.
        QTest::newRow("provisional counts as on") << A::provisional << S::enabled << 1 << 0;
        QTest::newRow("denied: the push service hears it is off") << A::denied << S::disabled << 0 << 1;
        // An undecided user is neither on nor off, so neither hook runs.
        QTest::newRow("not determined: nothing more") << A::notDetermined << S::unknown << 0 << 0;
    }

    void refreshMapsAndActs()
    {
        QFETCH(PushAuthorizationStatus, authorization);
        FakePushMessagingClient client;
        client.status = authorization;
        PermissionWorld world(client);
        // Building the object reads nothing yet; the status comes from refresh().
        QCOMPARE(world.permission->status(), PushPermissionStatus::unknown);
        awaitTask(world.permission->refresh());
        QTEST(world.permission->status(), "status");
        QTEST(world.enabledRuns, "enabledRuns");
        QTEST(world.disabledRuns, "disabledRuns");
    }

    void aFailedReadingIsUnknown()
    {
        FailingPermissionClient client;
        PermissionWorld world(client);
        awaitTask(world.permission->refresh());
        QCOMPARE(world.permission->status(), PushPermissionStatus::unknown);
        // The counters only go up, so a sum of 0 means that neither hook ran.
        QCOMPARE(world.enabledRuns + world.disabledRuns, 0);
        // Turning it on never throws: it answers false.
        QVERIFY(!awaitTask(world.permission->enable()));
    }

    // What the reminders and the sheets offer follows from the reading: asking in place only while undecided,
    // and turning on only where a notification service runs (asked only while notifications are off).
    void readingSaysWhatCanBeOffered_data()
    {
        QTest::addColumn<PushAuthorizationStatus>("authorization");
        QTest::addColumn<bool>("serverRuns");
        QTest::addColumn<bool>("askable");
        QTest::addColumn<bool>("turnable");
        QTest::addColumn<int>("serverAsked");
        using A = PushAuthorizationStatus;
        // With notifications off, the hook's answer decides whether they can be turned on, so this
        // row and the next differ in turnable alone.
        QTest::newRow("off, a server runs") << A::denied << true << false << true << 1;
        QTest::newRow("off, no server") << A::denied << false << false << false << 1;
        // The hook would answer false, yet turning on is offered: the service is not asked about
        // while the user is undecided, hence the 0.
        QTest::newRow("undecided") << A::notDetermined << false << true << true << 0;
        QTest::newRow("on") << A::authorized << false << false << true << 0;
    }

    void readingSaysWhatCanBeOffered()
    {
        QFETCH(PushAuthorizationStatus, authorization);
        FakePushMessagingClient client;
        client.status = authorization;
        PermissionWorld world(client);
        QFETCH(bool, serverRuns);
        // Has to be set before refresh(), since that is when the hook is asked.
        world.serverRuns = serverRuns;
        awaitTask(world.permission->refresh());
        QTEST(world.permission->canAskInPlace(), "askable");
        QTEST(world.permission->canTurnOn(), "turnable");
        QTEST(world.serverAsked, "serverAsked");
    }

    void aChangeIsAnnouncedOnce()
    {
        FakePushMessagingClient client;
        client.status = PushAuthorizationStatus::denied;
        PermissionWorld world(client);
        QSignalSpy changes(world.permission.get(), &PushPermissionController::statusChanged);
        awaitTask(world.permission->refresh());
        awaitTask(world.permission->refresh());
        // The first reading moves the status from unknown to disabled and is announced; the second
        // finds it disabled already and stays silent.
        QCOMPARE(changes.count(), 1);
    }

    void enableOpensTheDesktopsSettings_data()
    {
        QTest::addColumn<PushAuthorizationStatus>("authorization");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<int>("settingsOpened");
        QTest::addColumn<int>("requests");
        using A = PushAuthorizationStatus;
        QTest::newRow("off: the settings, not granted") << A::denied << false << 1 << 0;
        // Even with permission already given, enable() opens the settings and answers false, so
        // its result does not tell the current status.
        QTest::newRow("on: the settings too") << A::authorized << false << 1 << 0;
        // Here the client is asked for permission once and the settings stay closed.
        QTest::newRow("undecided: asked in place") << A::notDetermined << false << 0 << 1;
    }

    void enableOpensTheDesktopsSettings()
    {
        QFETCH(PushAuthorizationStatus, authorization);
        FakePushMessagingClient client;
        client.status = authorization;
        PermissionWorld world(client);
        QTEST(awaitTask(world.permission->enable()), "granted");
        QTEST(world.settingsOpened, "settingsOpened");
        QTEST(client.permissionRequests, "requests");
    }
};

QTEST_GUILESS_MAIN(TestDesktopPushPermission)
#include "tst_desktop_push_permission.moc"
