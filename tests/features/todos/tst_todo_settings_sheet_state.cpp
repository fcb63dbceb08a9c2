#include "features/todos/todo_settings_sheet_state.h"
#include "domain/tasks/link/task_write_back_service.h"

#include "fake_timers.h"
#include "profile_world.h"

#include <QTemporaryDir>

using namespace corvella;
using namespace corvella::test;
using Status = TodoSettingsSheetState::RowStatus;

// The to-do settings sheet over the stand-in: each switch saves as it is flipped and its row tells how it
// went, "Saved" for three seconds of a fake clock.
class TestTodoSettingsSheetState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init() { QVERIFY(m_backend.reset()); }

    void anOnlineFlipIsSavedForThreeSeconds()
    {
        // GIVEN the sheet over a loaded profile
        ProfileWorld world(m_backend);
        waitForLoad(world.profiles());
        FakeTimers clock;
        TodoSettingsSheetState sheet;
        sheet.attach(&world.scope, clock.factory());
        QVERIFY(!sheet.autoAdd());

        // WHEN auto-add is turned on
        sheet.setAutoAdd(true);

        // THEN the row is saved and the flag follows, and after three seconds the row is quiet again
        QTRY_COMPARE(sheet.rowStatus("autoAdd"), Status::saved);
        QVERIFY(sheet.autoAdd());
        clock.advance(std::chrono::milliseconds(2999));
        QCOMPARE(sheet.rowStatus("autoAdd"), Status::saved);
        clock.advance(std::chrono::milliseconds(1));
        QCOMPARE(sheet.rowStatus("autoAdd"), Status::idle);
    }

    void twoSavesTwoSecondsApartGoIdleThreeSecondsAfterTheFirst()
    {
        ProfileWorld world(m_backend);
        waitForLoad(world.profiles());
        FakeTimers clock;
        TodoSettingsSheetState sheet;
        sheet.attach(&world.scope, clock.factory());

        sheet.setReminders(false);
        QTRY_COMPARE(sheet.rowStatus("reminders"), Status::saved);
        clock.advance(std::chrono::milliseconds(2000));
        sheet.setReminders(true);
        QTRY_COMPARE(sheet.rowStatus("reminders"), Status::saved);
        clock.advance(std::chrono::milliseconds(1000));

        QCOMPARE(sheet.rowStatus("reminders"), Status::idle);
    }

    void anOfflineFlipFailsAtOnceAndSendsNothing()
    {
        ProfileWorld world(m_backend);
        waitForLoad(world.profiles());
        FakeTimers clock;
        TodoSettingsSheetState sheet;
        sheet.attach(&world.scope, clock.factory());
        world.connectivity->goOffline();
        QTRY_VERIFY(world.scope.read(networkStatusProvider).state() != NetworkStatus::online);

        sheet.setAutoAdd(true);

        QCOMPARE(sheet.rowStatus("autoAdd"), Status::failed);
        QVERIFY(!sheet.autoAdd());
        const QJsonArray rows = m_backend.request("GET", "/rest/v1/profiles?id=eq." + world.userId, {}, m_backend.serviceKey()).array();
        QCOMPARE(rows.first().toObject().value("todo_auto_add"), QJsonValue(false));
    }

    void theWriteBackRowShowsOnceReadAndIsStored()
    {
        ProfileWorld world(m_backend);
        FakeTimers clock;
        TodoSettingsSheetState sheet;
        sheet.attach(&world.scope, clock.factory());
        QVERIFY(!sheet.writeBackKnown());
        QTRY_VERIFY(sheet.writeBackKnown());
        QVERIFY(!sheet.writeBack());

        sheet.setWriteBack(true);

        QTRY_COMPARE(sheet.rowStatus("writeBack"), Status::saved);
        QVERIFY(awaitTask(world.scope.read(taskWriteBackServiceProvider).alwaysWriteBack()));
    }

    void aWriteBackThatCannotBeStoredFlipsBack()
    {
        // GIVEN a cache database that cannot be opened
        ProfileWorld world(m_backend);
        QTemporaryDir blocked;
        const QString notAFolder = blocked.filePath("file");
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        world.scope.overrideWith(localCacheDbProvider, [notAFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(notAFolder); });
        FakeTimers clock;
        TodoSettingsSheetState sheet;
        sheet.attach(&world.scope, clock.factory());
        QTRY_VERIFY(sheet.writeBackKnown());

        // WHEN the write-back switch is turned on
        sheet.setWriteBack(true);

        // THEN it goes back off and the row says it was not saved
        QTRY_COMPARE(sheet.rowStatus("writeBack"), Status::failed);
        QVERIFY(!sheet.writeBack());
    }

private:
    BackendFixture m_backend;
};

QTEST_GUILESS_MAIN(TestTodoSettingsSheetState)
#include "tst_todo_settings_sheet_state.moc"
