// Weekly reminders on a desktop: scheduled through the app's local notifications over a notification server
// on a private session bus, they show at their local time and a click hands back the payload that opens Home.
#include "domain/reminders/reminder_scheduler.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/local_notifications/desktop_local_notifications.h"
#include "desktop_notifications/freedesktop_notifier.h"
#include "domain/reminders/reminder_store.h"

#include "await_task.h"
#include "boxes/box_store.h"
#include "fake_notification_server.h"
#include "private_session_bus.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

const QTimeZone kDesktopZone("Europe/Berlin");

} // namespace

class TestRemindersOnADesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void mondayAndWednesdayShowAtHalfPastEightAndOpenHome()
    {
        if (!test::PrivateSessionBus::available())
            QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
        test::PrivateSessionBus bus;
        QVERIFY(bus.start());
        QDBusConnection desktopBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("reminders-desktop"));
        test::FakeNotificationServer server;
        QVERIFY(server.serve(desktopBus));
        DesktopLocalNotifications notifications(std::make_unique<FreedesktopNotifier>(
            QStringLiteral("Corvella"), QDBusConnection::connectToBus(bus.address(), QStringLiteral("reminders-app")),
            QStringLiteral("app.corvella.desktop")));
        QStringList payloads;
        notifications.taps().setPayloadHandler([&](const QString &payload) { payloads << payload; });
        // A Monday, a tenth of a second before the reminder's time: the desktop's timer waits for the real clock.
        QDateTime now(QDate(2026, 3, 9), QTime(8, 29, 59, 900), kDesktopZone);
        notifications.desktopPlugin().setClock([&] { return now; }, kDesktopZone);
        QTemporaryDir folder;
        BoxStore boxes(folder.path());
        ReminderStore store(boxes, [] { return std::optional<QString>(QStringLiteral("u1")); });
        ReminderScheduler scheduler(notifications, store, [] {
            return []() -> QCoro::Task<const AppLocalizations *> { co_return &lookupAppLocalizations(QStringLiteral("en")); }();
        });

        // GIVEN a reminder on Monday and Wednesday at 08:30
        awaitTask(notifications.ensureInitialized());
        const RecordingReminders reminders{{1, 8, 30, {1, 3}}};
        QVERIFY(awaitTask(store.save(reminders, QStringLiteral("u1"))));
        awaitTask(scheduler.sync(reminders, nullptr));
        QList<int> ids;
        QStringList titles;
        for (const LocalNotificationRequest &request : notifications.desktopPlugin().pendingRequests()) {
            ids << request.id;
            titles << request.title;
        }
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{900011, 900013}));
        QVERIFY(titles.first() != titles.last());
        QVERIFY(server.calls.isEmpty());

        // WHEN Monday 08:30 local time comes, THEN the server shows one of the two
        now = QDateTime(QDate(2026, 3, 9), QTime(8, 30, 0, 100), kDesktopZone);
        QTRY_COMPARE(server.calls.size(), 1);
        QVERIFY(titles.contains(server.calls.first().summary));
        QCOMPARE(notifications.desktopPlugin().nextShowing(900011), QDateTime(QDate(2026, 3, 16), QTime(8, 30), kDesktopZone));

        // WHEN it is clicked, THEN its payload comes back, which opens Home ("/")
        const uint shownId = server.open.firstKey();
        emit server.ActionInvoked(shownId, QStringLiteral("default"));
        QTRY_COMPARE(payloads.size(), 1);
        const QJsonObject payload = QJsonDocument::fromJson(payloads.first().toUtf8()).object();
        QCOMPARE(payload.value("link").toString(), QStringLiteral("/"));
        QCOMPARE(payload.value("type").toString(), QStringLiteral("recording_reminder"));

        // WHEN the user signs out, THEN nothing is left pending
        awaitTask(scheduler.cancelAll());
        QVERIFY(notifications.desktopPlugin().pendingRequests().isEmpty());
        test::FakeNotificationServer::leave(desktopBus);
    }
};

QTEST_GUILESS_MAIN(TestRemindersOnADesktop)
#include "tst_reminders_on_a_desktop.moc"
