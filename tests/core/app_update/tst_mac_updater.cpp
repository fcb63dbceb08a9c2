/*
 * Drives the app's end of the update channel from a scripted host end, both joined by one
 * HostChannels object. Control runs both ways: the updater asks the host for "info", "update" and
 * "fetch", and the host calls "phase" on the app to report progress. init() has to finish first,
 * because its "info" reply sets the flags that decide whether later calls go to the host at all.
 */
#include "await_task.h"
#include "core/app_update/mac_updater.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"

#include <QSignalSpy>
#include <QTest>

using namespace corvella;

// QTest keeps column values in QVariant, so the enum has to be a known metatype before it can be a
// column.
Q_DECLARE_METATYPE(corvella::MacUpdaterPhase)

// The app's half of the update channel against a host the test scripts.
class TestMacUpdater : public QObject
{
    Q_OBJECT

private:
    // A host whose "info" gives the map and whose other calls are counted and answered with `updateAnswer`.
    static void scriptHost(HostChannel &host, QVariantMap info, QStringList *calls, QVariant updateAnswer = true)
    {
        // The name is added before the reply is chosen, so the list holds the calls in the order
        // they came, including those answered with an empty value, such as "fetch". The list
        // belongs to the test and has to exist for as long as calls can arrive.
        host.setHandler([info, calls, updateAnswer](QString method, QVariant) -> QCoro::Task<QVariant> {
            calls->append(method);
            if (method == QLatin1String("info"))
                co_return info;
            if (method == QLatin1String("update"))
                co_return updateAnswer;
            co_return QVariant();
        });
    }

private slots:
    // "sparkle" decides running() and "appStore" decides storeBuild(); a missing key reads as
    // false. A missing phase or an unknown one such as "installing" gives idle.
    void infoSetsTheFlagsAndThePhase_data()
    {
        QTest::addColumn<QVariantMap>("info");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("store");
        QTest::addColumn<MacUpdaterPhase>("phase");
        QTest::newRow("a direct build with an update waiting")
            << QVariantMap{{"sparkle", true}, {"appStore", false}, {"phase", "ready"}} << true << false
            << MacUpdaterPhase::ready;
        QTest::newRow("a store build") << QVariantMap{{"sparkle", false}, {"appStore", true}, {"phase", "idle"}}
                                       << false << true << MacUpdaterPhase::idle;
        QTest::newRow("an empty reply") << QVariantMap{} << false << false << MacUpdaterPhase::idle;
        QTest::newRow("an unknown phase") << QVariantMap{{"sparkle", true}, {"phase", "installing"}} << true << false
                                          << MacUpdaterPhase::idle;
    }
    void infoSetsTheFlagsAndThePhase()
    {
        QFETCH(QVariantMap, info);
        QFETCH(bool, running);
        QFETCH(bool, store);
        QFETCH(MacUpdaterPhase, phase);
        HostChannels channels;
        QStringList calls;
        scriptHost(channels.openHostEnd(HostChannels::updates), info, &calls);
        MacUpdater updater(channels.appEnd(HostChannels::updates));
        awaitTask(updater.init());
        QCOMPARE(updater.running(), running);
        QCOMPARE(updater.storeBuild(), store);
        QCOMPARE(updater.phase(), phase);
    }

    void aHostThatDoesNotAnswerKeepsTheUpdaterOff_data()
    {
        QTest::addColumn<bool>("hostOpen");
        QTest::newRow("no host end") << false;
        QTest::newRow("a host end without a handler") << true;
    }
    // Silence is no error here: init() ends normally with both flags false, update() answers
    // false, and the closing fetch() only has to finish without throwing.
    void aHostThatDoesNotAnswerKeepsTheUpdaterOff()
    {
        QFETCH(bool, hostOpen);
        HostChannels channels;
        if (hostOpen)
            channels.openHostEnd(HostChannels::updates);
        MacUpdater updater(channels.appEnd(HostChannels::updates));
        awaitTask(updater.init());
        QVERIFY(!updater.running());
        QVERIFY(!updater.storeBuild());
        QVERIFY(!awaitTask(updater.update()));
        awaitTask(updater.fetch());
    }

    void otherHostFailuresReachTheCaller()
    {
        HostChannels channels;
        channels.openHostEnd(HostChannels::updates).setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> {
            throw HostChannelError(HostChannelFailure::notImplemented, method);
            // Not reached, but it makes the lambda a coroutine, so the exception is held in the
            // returned task and thrown where that task is awaited, not out of the handler call
            // itself.
            co_return QVariant();
        });
        MacUpdater updater(channels.appEnd(HostChannels::updates));
        QVERIFY_THROWS_EXCEPTION(HostChannelError, awaitTask(updater.init()));
    }

    // An empty answer to "update" counts as not updated. In the last row the host would answer
    // true, yet the result is false and the host sees only "info", so the updater stops both calls
    // itself.
    void updateAndFetchGoToTheHostOnlyWhileItsUpdaterRuns_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("running, installs") << true << QVariant(true) << true << QStringList{"info", "update", "fetch"};
        QTest::newRow("running, no answer") << true << QVariant() << false << QStringList{"info", "update", "fetch"};
        QTest::newRow("not running") << false << QVariant(true) << false << QStringList{"info"};
    }
    void updateAndFetchGoToTheHostOnlyWhileItsUpdaterRuns()
    {
        QFETCH(bool, running);
        QFETCH(QVariant, answer);
        QFETCH(bool, updated);
        QFETCH(QStringList, calls);
        HostChannels channels;
        QStringList seen;
        scriptHost(channels.openHostEnd(HostChannels::updates), {{"sparkle", running}}, &seen, answer);
        MacUpdater updater(channels.appEnd(HostChannels::updates));
        awaitTask(updater.init());
        QCOMPARE(awaitTask(updater.update()), updated);
        awaitTask(updater.fetch());
        QCOMPARE(seen, calls);
    }

    void theHostsPhaseCallsMoveThePhase()
    {
        HostChannels channels;
        QStringList seen;
        HostChannel &host = channels.openHostEnd(HostChannels::updates);
        scriptHost(host, {{"sparkle", true}}, &seen);
        MacUpdater updater(channels.appEnd(HostChannels::updates));
        awaitTask(updater.init());
        // Set up after init(), so that only changes caused by the host's own calls are counted.
        QSignalSpy phases(&updater, &MacUpdater::phaseChanged);
        // WHEN the host starts downloading, then has the update ready
        QCOMPARE(awaitTask(host.invoke(QStringLiteral("phase"), QStringLiteral("downloading"))), QVariant());
        QCOMPARE(updater.phase(), MacUpdaterPhase::downloading);
        awaitTask(host.invoke(QStringLiteral("phase"), QStringLiteral("ready")));
        QVERIFY(updater.ready());
        // THEN an unknown method is ignored, and a failed download returns to idle
        awaitTask(host.invoke(QStringLiteral("somethingElse"), QStringLiteral("idle")));
        // The ignored call carried "idle" as its argument, so a handler that did not look at the
        // method name would have left ready here.
        QVERIFY(updater.ready());
        awaitTask(host.invoke(QStringLiteral("phase"), QStringLiteral("idle")));
        QCOMPARE(updater.phase(), MacUpdaterPhase::idle);
        // One each for downloading, ready and idle; the unknown method adds none.
        QCOMPARE(phases.size(), 3);
    }
};

QTEST_MAIN(TestMacUpdater)
#include "tst_mac_updater.moc"
