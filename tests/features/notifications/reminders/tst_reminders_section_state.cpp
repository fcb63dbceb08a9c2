// The reminders section: what it offers while notifications are off, the add flow with its toasts and its
// ask for permission, the undo of a delete and the compose request left by the introduction.
#include "features/notifications/reminders/reminders_section_state.h"

#include "domain/reminders/recording_reminders_controller.h"
#include "domain/reminders/reminder_compose_request.h"
#include "domain/settings/first_run/push_permission.h"
#include "core/widgets/snack_bar_messenger.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace corvella;

namespace {

// A permission whose state the test sets, counting the asks.
class ScriptedPermission final : public PushPermissionController
{
public:
    PushPermissionStatus state = PushPermissionStatus::unknown;
    bool askable = false;
    bool turnable = true;
    int enables = 0;

    PushPermissionStatus status() const override { return state; }
    bool canAskInPlace() const override { return askable; }
    bool canTurnOn() const override { return turnable; }
    QCoro::Task<bool> enable() override
    {
        // Counts the ask and answers no, leaving state alone, so a test can go on with the same
        // permission after asking.
        ++enables;
        co_return false;
    }
};

// A section over a list kept in memory, with a bar host for its toasts.
struct SectionFixture
{
    // The section comes last so that it is destroyed first, while the controller, permission and
    // request it was given as plain pointers still exist. Keep it below them when adding members.
    RecordingReminders stored;
    bool saveWorks = true;
    ScriptedPermission permission;
    ReminderComposeRequest request;
    QQuickItem host;
    SnackBarMessenger messenger;
    std::unique_ptr<RecordingRemindersController> controller;
    RemindersSectionState section;

    explicit SectionFixture(RecordingReminders initial = {})
        : stored(std::move(initial))
    {
        messenger.setHost(&host);
        // The callbacks hold this fixture's address: loading hands out stored and saving replaces
        // it, so tests can read stored as what was really kept.
        controller = std::make_unique<RecordingRemindersController>(
            QStringLiteral("u1"),
            [this](QString) -> QCoro::Task<RecordingReminders> { co_return stored; },
            [this](RecordingReminders list, QString) -> QCoro::Task<bool> {
                // A refused save leaves stored untouched and reports false, which is how the tests
                // bring about the error toasts.
                if (saveWorks)
                    stored = list;
                co_return saveWorks;
            },
            [](RecordingReminders) -> QCoro::Task<> { co_return; });
        // The messenger and the section are given the same item; that is how the section's toasts
        // end up in this messenger, where barKind() and barMessage() read them.
        section.setProperty("host", QVariant::fromValue(&host));
        section.attach(controller.get(), &permission, &request);
    }

    // Without a bar on show this gives an empty text, so current() is not touched when there may
    // be none.
    QString barKind() const { return messenger.showing() ? messenger.currentMap().value("kindName").toString() : QString(); }
    QString barMessage() const { return messenger.showing() ? messenger.current()->message : QString(); }
};

// Days count from 1 for Monday to 7 for Sunday, as Qt does. An empty list is a reminder set for no
// day.
RecordingReminder reminderAt(int id, int hour, int minute, QList<int> days)
{
    RecordingReminder reminder;
    reminder.id = id;
    reminder.hour = hour;
    reminder.minute = minute;
    reminder.days = std::move(days);
    return reminder;
}

} // namespace

class TestRemindersSectionState : public QObject
{
    Q_OBJECT

private slots:
    void deliveryFollowsThePermission_data()
    {
        // The status travels as an int and is cast back in the test, so the enum needs no
        // meta-type declaration in this file.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("turnable");
        QTest::addColumn<QString>("delivery");
        using S = PushPermissionStatus;
        QTest::newRow("on") << int(S::enabled) << true << "ok";
        QTest::newRow("off, a server runs") << int(S::disabled) << true << "needsPermission";
        // Differs from the row above only in turnable: when nothing could turn notifications on,
        // the section reports "off" instead of offering to ask.
        QTest::newRow("off, nothing could show them") << int(S::disabled) << false << "off";
        QTest::newRow("undecided") << int(S::unknown) << true << "needsPermission";
    }

    void deliveryFollowsThePermission()
    {
        // One reminder is needed, since showsCannotFire() stays false for an empty list whatever
        // the permission is.
        SectionFixture fixture({reminderAt(1, 8, 30, {1})});
        QFETCH(int, status);
        QFETCH(bool, turnable);
        fixture.permission.state = PushPermissionStatus(status);
        fixture.permission.turnable = turnable;
        // The section was attached in the fixture's constructor, before these fields were set, so
        // the change has to be announced.
        emit fixture.permission.statusChanged();
        QTEST(fixture.section.delivery(), "delivery");
        const bool ok = PushPermissionStatus(status) == PushPermissionStatus::enabled;
        // Both depend on the permission being enabled and nothing else; turnable changes the
        // delivery value but not these two.
        QCOMPARE(fixture.section.dimmed(), !ok);
        QCOMPARE(fixture.section.showsCannotFire(), !ok);
    }

    void noCannotFireRowWithoutReminders()
    {
        SectionFixture fixture;
        fixture.permission.state = PushPermissionStatus::disabled;
        QVERIFY(fixture.section.dimmed());
        QVERIFY(!fixture.section.showsCannotFire());
    }

    void theCannotFireRowComesWithTheFirstReminder()
    {
        SectionFixture fixture;
        fixture.permission.state = PushPermissionStatus::disabled;
        // showsCannotFire() depends on the list as well as on the permission, so adding the first
        // reminder has to raise deliveryChanged too. Otherwise a view bound to it would keep the
        // row hidden.
        QSignalSpy delivery(&fixture.section, &RemindersSectionState::deliveryChanged);
        QVERIFY(fixture.section.beginAdd());
        fixture.section.addAt(9, 0);
        // addAt() completes through the event loop; adding() turning false marks its end, so the
        // results are read only after that.
        QTRY_VERIFY(!fixture.section.adding());
        QVERIFY(fixture.section.showsCannotFire());
        QVERIFY(delivery.count() > 0);
    }

    void cardsListDaysFromSunday()
    {
        // The second reminder has no days, which covers noDays, and 21:05 covers both the
        // afternoon form and the padded minute: "9:05 PM".
        SectionFixture fixture({reminderAt(1, 8, 30, {1, 3}), reminderAt(2, 21, 5, {})});
        const QVariantList cards = fixture.section.cards();
        QCOMPARE(cards.size(), 2);
        const QVariantMap first = cards.at(0).toMap();
        QCOMPARE(first.value("timeLabel").toString(), QStringLiteral("8:30 AM"));
        QCOMPARE(first.value("timeName").toString(), QStringLiteral("Remind me at 8:30 AM"));
        QVERIFY(!first.value("noDays").toBool());
        const QVariantList days = first.value("days").toList();
        QCOMPARE(days.size(), 7);
        QList<int> order;
        QList<int> on;
        for (const QVariant &day : days) {
            order.append(day.toMap().value("weekday").toInt());
            if (day.toMap().value("on").toBool())
                on.append(day.toMap().value("weekday").toInt());
        }
        // Sunday, number 7, is listed first, then 1 to 6. The stored numbers keep their meaning,
        // so {1, 3} still comes back as Monday and Wednesday.
        QCOMPARE(order, (QList<int>{7, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(on, (QList<int>{1, 3}));
        QVERIFY(cards.at(1).toMap().value("noDays").toBool());
        QCOMPARE(cards.at(1).toMap().value("timeLabel").toString(), QStringLiteral("9:05 PM"));
    }

    void aSecondTapWhileAddingOpensNoPicker()
    {
        SectionFixture fixture;
        QVERIFY(fixture.section.beginAdd());
        // The first beginAdd() holds the add open, so the second is refused until cancelAdd() or a
        // finished addAt() lets go of it.
        QVERIFY(!fixture.section.beginAdd());
        fixture.section.cancelAdd();
        QVERIFY(!fixture.section.adding());
        QVERIFY(fixture.section.beginAdd());
    }

    // GIVEN a fresh list and a permission never asked, WHEN 09:00 is added, THEN it is added on the workdays
    // without a toast and the permission is asked for; adding 09:00 again says so and asks nothing.
    void addThenDuplicate()
    {
        SectionFixture fixture;
        QVERIFY(fixture.section.beginAdd());
        fixture.section.addAt(9, 0);
        QTRY_VERIFY(!fixture.section.adding());
        QCOMPARE(fixture.stored.size(), 1);
        // addAt() takes only a time; the days are filled in with the controller's workdays.
        QCOMPARE(fixture.stored.first().days, RecordingRemindersController::kWorkdays);
        QVERIFY(!fixture.messenger.showing());
        QCOMPARE(fixture.permission.enables, 1);

        QVERIFY(fixture.section.beginAdd());
        fixture.section.addAt(9, 0);
        QTRY_VERIFY(!fixture.section.adding());
        // The duplicate is not an error: the list keeps its one entry, the bar is of the success
        // kind, and the count of asks stays at 1 from the first add.
        QCOMPARE(fixture.stored.size(), 1);
        QCOMPARE(fixture.barKind(), QStringLiteral("success"));
        QCOMPARE(fixture.barMessage(), QStringLiteral("You already have this reminder."));
        QCOMPARE(fixture.permission.enables, 1);
    }

    void aFailedAddShowsTheErrorAndStillAsks()
    {
        SectionFixture fixture;
        fixture.saveWorks = false;
        QVERIFY(fixture.section.beginAdd());
        fixture.section.addAt(7, 15);
        QTRY_VERIFY(!fixture.section.adding());
        QCOMPARE(fixture.barKind(), QStringLiteral("error"));
        QCOMPARE(fixture.barMessage(), QStringLiteral("Couldn't set this reminder. Try again."));
        // The ask doesn't hang on the save having worked. Only a duplicate skips it, as
        // addThenDuplicate shows.
        QCOMPARE(fixture.permission.enables, 1);
    }

    void askingAfterAddFollowsThePermission_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("askable");
        QTest::addColumn<int>("enables");
        using S = PushPermissionStatus;
        QTest::newRow("on: nothing to ask") << int(S::enabled) << false << 0;
        // For a disabled permission, askable decides: false leaves it alone, true asks once. An
        // undecided one is asked for even with askable false, as the last row shows.
        QTest::newRow("off for good: the settings are not forced open") << int(S::disabled) << false << 0;
        QTest::newRow("off but askable in place") << int(S::disabled) << true << 1;
        QTest::newRow("undecided") << int(S::unknown) << false << 1;
    }

    void askingAfterAddFollowsThePermission()
    {
        SectionFixture fixture;
        QFETCH(int, status);
        QFETCH(bool, askable);
        fixture.permission.state = PushPermissionStatus(status);
        fixture.permission.askable = askable;
        QVERIFY(fixture.section.beginAdd());
        fixture.section.addAt(18, 0);
        QTRY_VERIFY(!fixture.section.adding());
        QTEST(fixture.permission.enables, "enables");
    }

    void anAnswerWithoutAnAddChangesNothing()
    {
        SectionFixture fixture;
        // No beginAdd() came before, so the time is dropped and nothing is stored.
        fixture.section.addAt(9, 0);
        QVERIFY(fixture.stored.isEmpty());
    }

    // GIVEN two reminders, WHEN one is deleted, THEN the undo bar stays and its Undo brings the reminder back.
    void deleteOffersUndo()
    {
        SectionFixture fixture({reminderAt(1, 8, 30, {1}), reminderAt(2, 9, 0, {2})});
        fixture.section.cards();
        fixture.section.remove(1);
        QTRY_COMPARE(fixture.stored.size(), 1);
        QTRY_VERIFY(fixture.messenger.showing());
        QCOMPARE(fixture.barMessage(), QStringLiteral("Reminder deleted"));
        QVERIFY(fixture.messenger.current()->persistent);
        QCOMPARE(fixture.messenger.current()->icon, QStringLiteral("success"));
        fixture.messenger.tapAction();
        QTRY_COMPARE(fixture.stored.size(), 2);
        // The restored reminder is back in first place with its old id, not appended behind
        // reminder 2.
        QCOMPARE(fixture.stored.first().id, 1);
    }

    void aFailedEditShowsTheError()
    {
        SectionFixture fixture({reminderAt(1, 8, 30, {1})});
        fixture.section.cards();
        fixture.saveWorks = false;
        fixture.section.toggleDay(1, 3);
        QTRY_COMPARE(fixture.barKind(), QStringLiteral("error"));
        // The first error bar has to go, or the check below would be met by the old bar before
        // setTime() had failed.
        fixture.messenger.hideCurrent();
        fixture.section.setTime(1, 10, 0);
        QTRY_COMPARE(fixture.barKind(), QStringLiteral("error"));
    }

    void theComposeRequestIsTakenOnce()
    {
        SectionFixture fixture;
        QVERIFY(!fixture.section.takeComposeRequest());
        fixture.request.request();
        // Taking the request also clears it, so one request opens the add flow once and the next
        // call finds nothing.
        QVERIFY(fixture.section.takeComposeRequest());
        QVERIFY(!fixture.section.takeComposeRequest());
    }

    void theCannotFireButtonAsksForThePermission()
    {
        SectionFixture fixture({reminderAt(1, 8, 30, {1})});
        fixture.permission.state = PushPermissionStatus::disabled;
        // In this same state, disabled and not askable in place, an add would not ask. Pressing
        // the button is an explicit wish, so here the ask goes out.
        fixture.section.enableNotifications();
        QCOMPARE(fixture.permission.enables, 1);
    }
};

// The fixture holds a QQuickItem, which needs a GUI application, so the guiless main won't do
// here.
QTEST_MAIN(TestRemindersSectionState)
#include "tst_reminders_section_state.moc"
