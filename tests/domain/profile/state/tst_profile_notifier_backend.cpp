/*
 * Checks how the profile notifier chooses between the backend's row and its offline copy, and how
 * writes reach both the row and the shown value. A first load usually fills the copy; a test then
 * changes the row, the network or the backend's next reply, and loads again. The copy answers when
 * the query cannot give a usable row, but it is removed when the backend says there is no row.
 * Injected faults belong to the shared backend, which is reset before each test.
 */
#include "domain/profile/staff/staff_status.h"
#include "domain/profile/state/profile_analytics_source.h"

#include "profile_world.h"

#include <QSignalSpy>

using namespace corvella;
using namespace corvella::test;


// The profile loaded from the stand-in, its offline copy and the writes that go through it.
class TestProfileNotifierBackend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void aRowLoadsAndIsKeptAsTheOfflineCopy()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        QVERIFY(profiles.profile());
        QCOMPARE(profiles.profile()->id, world.userId);
        // A fresh row has reminders on and automatic adding off, the same values that show when
        // there is no profile.
        QVERIFY(profiles.todoReminders());
        QVERIFY(!profiles.todoAutoAdd());
        QVERIFY(world.cachedRow());
    }

    void offlineServesTheCopyWithoutAQuery()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        world.connectivity->goOffline();
        // The status follows the connectivity source with a delay, and a load started before it
        // says offline could still send a query.
        QTRY_COMPARE(world.scope.read(networkStatusProvider).state(), NetworkStatus::offline);
        // A failing query would show if one were sent.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "profiles"}, {"status", 500}, {"count", -1}}));

        // The answer must come from the copy made by the first load. With the fault in place a
        // query would get a 500.
        const std::optional<Profile> served = awaitTask(profiles.loadProfile());

        QVERIFY(served);
        QCOMPARE(served->id, world.userId);
    }

    void offlineWithoutACopyFails()
    {
        ProfileWorld world(m_backend);
        // Goes offline before the notifier is first asked for, so no load has had a chance to
        // leave a copy.
        world.connectivity->goOffline();
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        QVERIFY(profiles.state().hasError());
        QVERIFY(!profiles.profile());
    }

    void aSlowAnswerFallsBackToTheCopy()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        // The limit of 100 ms lies far below the injected delay of 2000 ms, so the load has to
        // give up waiting.
        profiles.setLoadLimit(std::chrono::milliseconds(100));
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "profiles"}, {"delay_ms", 2000}, {"count", 1}}));

        QElapsedTimer clock;
        clock.start();
        const std::optional<Profile> served = awaitTask(profiles.loadProfile());

        QVERIFY(served);
        // 1500 ms leaves a slow machine plenty of room above the limit of 100 ms, yet it is less
        // than the delay, so passing proves the late reply was not waited for.
        QVERIFY(clock.elapsed() < 1500);
    }

    void noRowRemovesTheCopy()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        QVERIFY(world.cachedRow());
        QVERIFY(m_backend.requestJson("DELETE", "/rest/v1/profiles?id=eq." + world.userId, QJsonValue(), m_backend.serviceKey()).status < 300);

        // No row is a valid answer and not a failure: the load ends without an exception and
        // without a profile. Keeping the copy would bring a deleted profile back when offline.
        QCOMPARE(awaitTask(profiles.loadProfile()).has_value(), false);
        QVERIFY(!world.cachedRow());
    }

    void anUnparsableRowKeepsTheLastGoodCopy()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        // The reply succeeds with status 200 but has a number where the name belongs, so only
        // parsing can refuse it.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "profiles"}, {"status", 200}, {"count", 1},
                                                  {"body", QJsonObject{{"id", world.userId}, {"display_name", 3}}}}));

        const std::optional<Profile> served = awaitTask(profiles.loadProfile());

        // The bad row is refused; the copy from before answers, and it is still the good row.
        QVERIFY(served);
        // The good row has display_name as an explicit null. Had the bad row been stored, this
        // would be 3; a missing key would fail too, since it is undefined and not null.
        QVERIFY(world.cachedRow()->toObject().value("display_name").isNull());
    }

    void updateProfileWritesAndReloads()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        QSignalSpy changes(&profiles, &ProfileNotifier::stateChanged);

        awaitTask(profiles.updateProfile(QStringLiteral("Bo"), QStringLiteral("keep-original")));

        QCOMPARE(profiles.profile()->displayName, std::optional<QString>("Bo"));
        QCOMPARE(profiles.defaultStyleId(), std::optional<QString>("keep-original"));
        QVERIFY(changes.size() >= 1);
    }

    void aFailedOptimisticWriteIsTakenBack()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        // Only one PATCH fails. The reload that follows is a read and gets through, and so does
        // the later write of the retention days.
        QVERIFY(m_backend.injectFault(QJsonObject{{"table", "profiles"}, {"method", "PATCH"}, {"status", 500}, {"count", 1}}));
        QList<bool> seen;
        // Connected after the first load, so the first value recorded belongs to the write below.
        connect(&profiles, &ProfileNotifier::stateChanged, this, [&] { seen.append(profiles.todoAutoAdd()); });

        awaitTask(profiles.setTodoAutoAdd(true));

        // On at once, off again once the reload shows the row as it is.
        QCOMPARE(seen.first(), true);
        QVERIFY(!profiles.todoAutoAdd());
        // A later write still works after the one taken back, and it reports success by its return
        // value.
        QVERIFY(awaitTask(profiles.setAudioRetentionDays(7)));
        QCOMPARE(profiles.profile()->audioRetentionDays, std::optional<qint64>(7));
    }

    void analyticsReadsTheLoadedProfile()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        // Built before the first load, so that the load and the refresh each have a change to
        // report; hence at least 2 below.
        ProfileAnalyticsSource source(profiles);
        QSignalSpy changed(&source, &AnalyticsProfileSource::changed);
        waitForLoad(profiles);
        QCOMPARE(source.defaultLanguage(), std::optional<QString>("NONE"));
        QVERIFY(!source.isStaff());

        m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + world.userId, QJsonObject{{"role", "staff"}}, m_backend.serviceKey());
        // The role was changed behind the notifier's back, so it shows only after the row has been
        // read again.
        awaitTask(profiles.refreshProfile());

        QVERIFY(source.isStaff());
        QVERIFY(changed.size() >= 2);
        // What only staff may see follows the same role.
        QVERIFY(world.scope.read(isStaffProvider).isStaff());
    }

    void signingOutEmptiesTheValue()
    {
        ProfileWorld world(m_backend);
        ProfileNotifier &profiles = world.profiles();
        waitForLoad(profiles);
        awaitTask(world.client->auth().signOut());
        // The notifier lives on after signing out and only loses its value; the flags then fall
        // back to their defaults.
        QTRY_VERIFY(!profiles.profile());
        QVERIFY(!profiles.todoAutoAdd());
        QVERIFY(profiles.todoReminders());
    }

private:
    BackendFixture m_backend;
};

QTEST_MAIN(TestProfileNotifierBackend)
#include "tst_profile_notifier_backend.moc"
