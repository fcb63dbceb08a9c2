// The map command bus and the register of open maps, as the host's menu sees them.
#include "domain/note_maps/map_commands.h"
#include "domain/note_maps/map_host.h"
#include "host_channels/host_channel_error.h"

#include "await_task.h"
#include "fake_host_channels.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// The host program as the maps reach it: it remembers what it was told, or fails the way a missing host (a
// build without the host program) or a broken one does.
class FakeMapHost final : public MapHost
{
public:
    enum class Mode { answers, noHost, hostFailed, refuses };
    Mode mode = Mode::answers;
    QStringList calls;

    QCoro::Task<> mapMenu(bool open, bool fold) override
    {
        calls << QStringLiteral("mapMenu open=%1 fold=%2").arg(open ? "true" : "false", fold ? "true" : "false");
        fail();
        co_return;
    }
    QCoro::Task<> toggleFullScreen() override
    {
        calls << QStringLiteral("toggleFullScreen");
        fail();
        co_return;
    }

private:
    void fail() const
    {
        switch (mode) {
        case Mode::answers: return;
        case Mode::noHost: throw HostChannelError(HostChannelFailure::noHandler, QStringLiteral("no handler"));
        case Mode::hostFailed: throw HostChannelError(HostChannelFailure::platformError, QStringLiteral("failed"));
        case Mode::refuses: throw std::runtime_error("refused");
        }
    }
};

} // namespace

class TestMapCommands : public QObject
{
    Q_OBJECT

private slots:
    void theHostFollowsTheOpenMaps();
    void closingAnUnknownOwnerStillReports();
    void aMissingHostIsNoFailure_data();
    void aMissingHostIsNoFailure();
    void otherFailuresReachTheCaller();
    void aCommandWithoutListenersIsLost();
    void commandsArriveAfterSendInOrder();
    void theChannelHostCallsTheShellAndWindowChannels();
};

void TestMapCommands::theHostFollowsTheOpenMaps()
{
    FakeMapHost host;
    MapCommands bus(host);
    QObject noteMap;
    QObject constellation;
    QSignalSpy changed(&bus, &MapCommands::openMapsChanged);

    // GIVEN the one-note map, WHEN the constellation opens above it and closes, and then the map closes
    awaitTask(bus.opened(&noteMap));
    QVERIFY(bus.isOpen());
    awaitTask(bus.opened(&constellation, false));
    QVERIFY(!bus.fold());
    awaitTask(bus.closed(&constellation));
    QVERIFY(bus.fold());
    awaitTask(bus.closed(&noteMap));

    // THEN the host is told each state in turn, and the menu with it
    QCOMPARE(host.calls, (QStringList{"mapMenu open=true fold=true", "mapMenu open=true fold=false",
                                      "mapMenu open=true fold=true", "mapMenu open=false fold=true"}));
    QVERIFY(!bus.isOpen());
    QCOMPARE(changed.count(), 4);
}

void TestMapCommands::closingAnUnknownOwnerStillReports()
{
    FakeMapHost host;
    MapCommands bus(host);
    QObject noteMap;
    QObject stranger;
    awaitTask(bus.opened(&noteMap));
    // The same owner twice counts once for closing: every entry of it goes.
    awaitTask(bus.opened(&noteMap));
    awaitTask(bus.closed(&stranger));
    QVERIFY(bus.isOpen());
    awaitTask(bus.closed(&noteMap));
    QVERIFY(!bus.isOpen());
    QCOMPARE(host.calls, (QStringList{"mapMenu open=true fold=true", "mapMenu open=true fold=true",
                                      "mapMenu open=true fold=true", "mapMenu open=false fold=true"}));
}

void TestMapCommands::aMissingHostIsNoFailure_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("no host") << int(FakeMapHost::Mode::noHost);
    QTest::newRow("the host failed") << int(FakeMapHost::Mode::hostFailed);
}

void TestMapCommands::aMissingHostIsNoFailure()
{
    QFETCH(int, mode);
    FakeMapHost host;
    host.mode = FakeMapHost::Mode(mode);
    MapCommands bus(host);
    QObject noteMap;
    awaitTask(bus.opened(&noteMap));
    QVERIFY(bus.isOpen());
    awaitTask(bus.toggleFullScreen());
    awaitTask(bus.closed(&noteMap));
    QVERIFY(!bus.isOpen());
    QCOMPARE(host.calls.size(), 3);
}

void TestMapCommands::otherFailuresReachTheCaller()
{
    FakeMapHost host;
    host.mode = FakeMapHost::Mode::refuses;
    MapCommands bus(host);
    QObject noteMap;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(bus.opened(&noteMap)));
    // The register keeps the map: only the host's menu is behind.
    QVERIFY(bus.isOpen());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(bus.toggleFullScreen()));
    FakeMapHost unknown;
    MapCommands other(unknown);
    unknown.mode = FakeMapHost::Mode::answers;
    awaitTask(other.toggleFullScreen());
    QCOMPARE(unknown.calls, QStringList{"toggleFullScreen"});
}

void TestMapCommands::aCommandWithoutListenersIsLost()
{
    FakeMapHost host;
    MapCommands bus(host);
    bus.send(QStringLiteral("map.zoomIn"));
    // A map that starts listening afterwards does not get what was sent before.
    QSignalSpy heard(&bus, &MapCommands::command);
    QTest::qWait(20);
    QCOMPARE(heard.count(), 0);
}

void TestMapCommands::commandsArriveAfterSendInOrder()
{
    FakeMapHost host;
    MapCommands bus(host);
    QStringList first;
    QStringList second;
    connect(&bus, &MapCommands::command, this, [&first](const QString &command) { first << command; });
    connect(&bus, &MapCommands::command, this, [&second](const QString &command) { second << command; });
    bus.send(QStringLiteral("map.zoomIn"));
    bus.send(QStringLiteral("map.fit"));
    bus.send(QStringLiteral("map.find"));
    // Nothing arrives inside send itself.
    QVERIFY(first.isEmpty());
    QTRY_COMPARE(first, (QStringList{"map.zoomIn", "map.fit", "map.find"}));
    QCOMPARE(second, first);
}

void TestMapCommands::theChannelHostCallsTheShellAndWindowChannels()
{
    {
        test::FakeHostChannels fake;
        fake.scripted.insert(HostChannels::window + QStringLiteral(" toggleFullScreen"), [](const QVariant &) { return QVariant(); });
        ChannelMapHost host(fake.channels());
        awaitTask(host.mapMenu(true, false));
        awaitTask(host.toggleFullScreen());
        QCOMPARE(fake.calls.size(), 2);
        QCOMPARE(fake.calls.at(0).channel, HostChannels::shell);
        QCOMPARE(fake.calls.at(0).method, QStringLiteral("mapMenu"));
        QCOMPARE(fake.calls.at(0).argument.toMap(), (QVariantMap{{"open", true}, {"fold", false}}));
        QCOMPARE(fake.calls.at(1).channel, HostChannels::window);
        QCOMPARE(fake.calls.at(1).method, QStringLiteral("toggleFullScreen"));
    }
    // Without a host end on the channels, the bus goes on as without a host program.
    HostChannels none;
    ChannelMapHost host(none);
    MapCommands bus(host);
    QObject noteMap;
    awaitTask(bus.opened(&noteMap));
    awaitTask(bus.toggleFullScreen());
    QVERIFY(bus.isOpen());
}

QTEST_GUILESS_MAIN(TestMapCommands)
#include "tst_map_commands.moc"
