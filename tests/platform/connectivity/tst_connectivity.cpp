#include "connectivity/fake_connectivity_source.h"
#include "connectivity/network_information_connectivity_source.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace corvella;
using Kinds = QList<ConnectionKind>;

namespace {

// A consumer as the app's providers are: first the checked state, then every change.
class OnlineWatcher : public QObject
{
public:
    explicit OnlineWatcher(ConnectivitySource &source)
    {
        connect(&source, &ConnectivitySource::changed, this, [this](const Kinds &kinds) { seen.append(hasConnection(kinds)); });
        seen.append(hasConnection(QCoro::waitFor(source.check())));
    }
    QList<bool> seen;
};

} // namespace

class TestConnectivity : public QObject
{
    Q_OBJECT
private slots:
    void hasConnection_data()
    {
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<bool>("connected");
        QTest::newRow("none only") << Kinds{ConnectionKind::none} << false;
        QTest::newRow("empty") << Kinds{} << false;
        QTest::newRow("wifi") << Kinds{ConnectionKind::wifi} << true;
        QTest::newRow("none beside ethernet") << Kinds{ConnectionKind::none, ConnectionKind::ethernet} << true;
        QTest::newRow("unknown kind") << Kinds{ConnectionKind::other} << true;
    }
    void hasConnection()
    {
        QFETCH(Kinds, kinds);
        QFETCH(bool, connected);
        QCOMPARE(corvella::hasConnection(kinds), connected);
    }

    void fakeDrivesChangeEvents()
    {
        // GIVEN a watcher that checked once while on Wi-Fi
        FakeConnectivitySource source({ConnectionKind::wifi});
        OnlineWatcher watcher(source);
        QSignalSpy changes(&source, &ConnectivitySource::changed);

        // WHEN the connection drops and comes back over Ethernet
        source.goOffline();
        source.setKinds({ConnectionKind::ethernet});

        // THEN the watcher saw online, offline, online, and later checks give the latest kinds
        QCOMPARE(watcher.seen, (QList<bool>{true, false, true}));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(0).at(0).value<Kinds>(), Kinds{ConnectionKind::none});
        QCOMPARE(QCoro::waitFor(source.check()), Kinds{ConnectionKind::ethernet});
        QCOMPARE(source.checkCount(), 2);
    }

    void platformSourceAlwaysAnswers_data()
    {
        QTest::addColumn<bool>("listenerFirst");
        QTest::newRow("checked first") << false;
        // The backend loads while the listener is being connected.
        QTest::newRow("listened to first") << true;
    }

    void platformSourceAlwaysAnswers()
    {
        // Whatever this machine has (a backend or none), a check completes with at least one kind.
        QFETCH(bool, listenerFirst);
        NetworkInformationConnectivitySource source;
        std::optional<QSignalSpy> changes;
        if (listenerFirst) {
            changes.emplace(&source, &ConnectivitySource::changed);
            QVERIFY(changes->isValid());
        }
        const Kinds kinds = QCoro::waitFor(source.check());
        QVERIFY(!kinds.isEmpty());
        if (!source.hasBackend())
            QCOMPARE(kinds, Kinds{ConnectionKind::other});
    }
};

QTEST_GUILESS_MAIN(TestConnectivity)
#include "tst_connectivity.moc"
