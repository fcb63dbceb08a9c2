// What the banner, the nudge sheet, the transcription hint and its sheet read of the permission.
#include "features/notifications/qml/push_permission_model.h"

#include "core/db/local_cache_db.h"
#include "core/services/app_config_notifier.h"
#include "core/services/app_config_service.h"
#include "domain/settings/first_run/push_permission.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// A permission that answers with whatever the test put in its fields. enable() only counts the
// call and reports false; state stays as it was, so asking never turns notifications on here.
class SetPermission final : public PushPermissionController
{
public:
    PushPermissionStatus state = PushPermissionStatus::unknown;
    bool askable = false;
    int enables = 0;

    PushPermissionStatus status() const override { return state; }
    bool canAskInPlace() const override { return askable; }
    QCoro::Task<bool> enable() override
    {
        ++enables;
        co_return false;
    }
};

// The body is taken by value, so the coroutine keeps its own copy and doesn't depend on the
// caller's temporary.
QCoro::Task<QByteArray> configReply(QByteArray body)
{
    co_return body;
}

// The remote configuration with the hint's switch as given.
struct ConfigWith
{
    // The order of these members matters: they are built from top to bottom, and the database
    // needs the folder's path, the service the database and the notifier the service. They go away
    // in reverse, so none outlives what it points to.
    QTemporaryDir dir;
    LocalCacheDb db{dir.path()};
    AppConfigService service;
    AppConfigNotifier notifier{&service};

    explicit ConfigWith(bool hintOn)
        : service([hintOn] { return configReply(hintOn ? "{\"transcription_notify_enabled\": true}" : "{}"); }, &db)
    {
    }
};

} // namespace

// Makes the enum known to the meta-type system through which addColumn and QFETCH carry values.
// The macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(corvella::PushPermissionStatus)

class TestPushPermissionModel : public QObject
{
    Q_OBJECT

private slots:
    void bannerAndLabels_data()
    {
        QTest::addColumn<PushPermissionStatus>("status");
        QTest::addColumn<bool>("askable");
        // The two "never asked" rows differ only in this flag: the notifications page keeps the
        // banner back while the permission can still be asked for, the settings page shows it.
        QTest::addColumn<bool>("alsoWhenAskable");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("hintSheetLabel");
        using S = PushPermissionStatus;
        const QString inSettings = QStringLiteral("Turn them on in Settings to get replies, answers, and updates.");
        const QString inPlace = QStringLiteral("Turn them on to know when your note is ready.");
        QTest::newRow("off") << S::disabled << false << false << true << inSettings << "Open Settings";
        QTest::newRow("never asked, notifications page") << S::unknown << true << false << false << inPlace
                                                         << "Turn on notifications";
        QTest::newRow("never asked, settings page") << S::unknown << true << true << true << inPlace
                                                    << "Turn on notifications";
        // Undecided but with no way to ask in place: the texts point to the settings, yet the
        // banner stays hidden even with alsoWhenAskable set.
        QTest::newRow("unknown, not askable") << S::unknown << false << true << false << inSettings << "Open Settings";
        QTest::newRow("on") << S::enabled << false << true << false << inSettings << "Got it";
    }

    void bannerAndLabels()
    {
        QFETCH(PushPermissionStatus, status);
        QFETCH(bool, askable);
        QFETCH(bool, alsoWhenAskable);
        SetPermission permission;
        permission.state = status;
        permission.askable = askable;
        PushPermissionModel model;
        // Set by name, the way a QML view assigns it, so the test also depends on the property
        // keeping this name.
        model.setProperty("alsoWhenAskable", alsoWhenAskable);
        model.attachTo(&permission, nullptr);
        QTEST(model.shown(), "shown");
        QTEST(model.subtitle(), "subtitle");
        QTEST(model.hintSheetLabel(), "hintSheetLabel");
    }

    void enableUnlessOnAsksOnlyWhileOff_data()
    {
        QTest::addColumn<PushPermissionStatus>("status");
        QTest::addColumn<int>("enables");
        QTest::newRow("on: Got it only closes") << PushPermissionStatus::enabled << 0;
        QTest::newRow("off") << PushPermissionStatus::disabled << 1;
        // Undecided counts as not on, so it asks just as the off state does.
        QTest::newRow("undecided") << PushPermissionStatus::unknown << 1;
    }

    void enableUnlessOnAsksOnlyWhileOff()
    {
        QFETCH(PushPermissionStatus, status);
        SetPermission permission;
        permission.state = status;
        PushPermissionModel model;
        model.attachTo(&permission, nullptr);
        model.enableUnlessOn();
        // Read right after the call without waiting: a QCoro task runs at once up to its first
        // suspension, so the count has already gone up.
        QTEST(permission.enables, "enables");
    }

    void theHintFollowsTheRemoteSwitch_data()
    {
        QTest::addColumn<bool>("hintOn");
        QTest::addColumn<PushPermissionStatus>("status");
        // Both switch values are paired with both permission states, because the expected result
        // is the switch alone and the permission must not sway it.
        QTest::newRow("switch off, notifications on") << false << PushPermissionStatus::enabled;
        QTest::newRow("switch off, notifications off") << false << PushPermissionStatus::disabled;
        QTest::newRow("switch on, notifications on") << true << PushPermissionStatus::enabled;
        QTest::newRow("switch on, notifications off") << true << PushPermissionStatus::disabled;
    }

    void theHintFollowsTheRemoteSwitch()
    {
        QFETCH(bool, hintOn);
        QFETCH(PushPermissionStatus, status);
        ConfigWith config(hintOn);
        SetPermission permission;
        permission.state = status;
        PushPermissionModel model;
        model.attachTo(&permission, &config.notifier);
        // The configuration arrives through the event loop. Reading hintAllowed() before loading
        // ends could see the state from before the reply.
        QTRY_VERIFY(!config.notifier.loading());
        QCOMPARE(model.hintAllowed(), hintOn);
    }

    void aChangedPermissionIsAnnounced()
    {
        SetPermission permission;
        PushPermissionModel model;
        model.attachTo(&permission, nullptr);
        // Created after attachTo, so a signal sent while attaching would not be counted and the
        // expected 1 belongs to the status change alone.
        QSignalSpy changes(&model, &PushPermissionModel::changed);
        permission.state = PushPermissionStatus::disabled;
        // Writing the field tells nobody; the signal has to be sent by hand, as a real controller
        // would do when its status changes.
        emit permission.statusChanged();
        QCOMPARE(changes.count(), 1);
        QVERIFY(model.shown());
    }
};

QTEST_GUILESS_MAIN(TestPushPermissionModel)
#include "tst_push_permission_model.moc"
