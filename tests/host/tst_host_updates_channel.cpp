/*
 * Calls the host end of the updates channel through the app end of the same HostChannels object,
 * so requests and phase reports cross the channel itself. A plain HostUpdater shows the answers
 * when no updater runs; a fake that counts requests and emits phaseChanged shows the forwarding.
 * Both tests open the host end before the app end makes its first call.
 */
#include "await_task.h"
#include "host_channels/host_channel_error.h"
#include "host_channels/host_channels.h"
#include "host/updates/host_updater.h"
#include "host/updates/host_updates_channel.h"

#include <QTest>

using namespace corvella;

namespace {

// An updater that runs, with a phase the test moves; counts what the app asked of it.
class FakeHostUpdater final : public HostUpdater
{
public:
    bool running() const override { return true; }
    QString phase() const override { return m_phase; }
    void fetch() override { ++fetches; }
    bool update() override
    {
        ++updates;
        return true;
    }
    void move(const QString &phase)
    {
        // Stored before the signal goes out, so a slot that reads phase() while handling it
        // already sees the new phase.
        m_phase = phase;
        emit phaseChanged(phase);
    }

    int fetches = 0;
    int updates = 0;

private:
    QString m_phase = QStringLiteral("idle");
};

} // namespace

// The host's end of "corvella/updates" as the app sees it.
class TestHostUpdatesChannel : public QObject
{
    Q_OBJECT

private slots:
    void thisDesktopsDefaultUpdaterSaysNoneRuns()
    {
        HostChannels channels;
        HostUpdater none;
        HostUpdatesChannel served(channels.openHostEnd(HostChannels::updates), none);
        HostChannel &app = channels.appEnd(HostChannels::updates);
        const QVariantMap info = awaitTask(app.invoke(QStringLiteral("info"))).toMap();
        // The whole map is compared, so a key that is added, dropped or renamed fails here too.
        QCOMPARE(info, (QVariantMap{{"sparkle", false}, {"appStore", false}, {"phase", "idle"}}));
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("update"))), QVariant(false));
    }

    void aRunningUpdaterAnswersAndReportsItsPhase()
    {
        HostChannels channels;
        FakeHostUpdater updater;
        HostUpdatesChannel served(channels.openHostEnd(HostChannels::updates), updater);
        HostChannel &app = channels.appEnd(HostChannels::updates);
        QStringList phases;
        app.setHandler([&phases](QString method, QVariant argument) -> QCoro::Task<QVariant> {
            phases.append(method + QLatin1Char(' ') + argument.toString());
            co_return QVariant();
        });
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("info"))).toMap().value("sparkle"), QVariant(true));
        awaitTask(app.invoke(QStringLiteral("fetch")));
        QCOMPARE(awaitTask(app.invoke(QStringLiteral("update"))), QVariant(true));
        QCOMPARE(updater.fetches, 1);
        QCOMPARE(updater.updates, 1);
        // WHEN the updater starts downloading THEN the app is told
        updater.move(QStringLiteral("downloading"));
        // The report may arrive after move() returns, so this waits on the event loop. Comparing
        // the full list also shows that info, fetch and update sent the app nothing of their own.
        QTRY_COMPARE(phases, QStringList{"phase downloading"});
        // AND a method the host does not know is refused as such
        try {
            awaitTask(app.invoke(QStringLiteral("install")));
            QFAIL("an unknown method was answered");
        } catch (const HostChannelError &error) {
            QCOMPARE(error.failure(), HostChannelFailure::notImplemented);
        }
    }
};

QTEST_MAIN(TestHostUpdatesChannel)
#include "tst_host_updates_channel.moc"
