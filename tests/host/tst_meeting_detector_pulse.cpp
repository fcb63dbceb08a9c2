#include "host/platform/pulse_sound_server.h"
#include "meeting_world.h"
#include "private_sound_server.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace corvella;
using namespace corvella::test;

namespace {

// The detectors here poll four times as often as the host's: every case waits on polls, and what a poll finds
// does not depend on how long ago the last one was (the grace of a call that ended follows the world's clock).
constexpr int kTestPollMs = MeetingDetector::kPollMs / 4;
// A prompt is due within one poll; the limit keeps the room the host's own interval gave a busy machine.
constexpr int kPollPatienceMs = 3 * MeetingDetector::kPollMs + 4000;
// Long enough for three polls, so that a check that nothing came follows at least one poll on a busy machine.
constexpr int kSomePollsMs = 3 * kTestPollMs + 500;

// Another program recording from the sound server, as a call application would, under a name of its own.
class CallClient
{
public:
    CallClient(const QByteArray &server, const QString &binary, const QString &device = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(server));
        environment.insert(QStringLiteral("PULSE_PROP"), QStringLiteral("application.process.binary=%1").arg(binary));
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_device = device;
    }
    ~CallClient() { stop(); }

    bool start()
    {
        QStringList arguments{"--record", "--raw", "--format=s16le", "--rate=16000", "--channels=1"};
        if (!m_device.isEmpty())
            arguments << QStringLiteral("--device=%1").arg(m_device);
        m_process.start(QStringLiteral("pacat"), arguments);
        return m_process.waitForStarted(5000);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

private:
    QProcess m_process;
    QString m_device;
};

// Whether the server lists a recording of this binary, asked as the host asks.
bool listed(PulseSoundServer &server, const QByteArray &binary)
{
    const QList<RecordingStream> streams = awaitTask(server.recordingStreams());
    return std::any_of(streams.cbegin(), streams.cend(), [&](const RecordingStream &s) { return s.binary == binary; });
}

bool waitUntilListed(PulseSoundServer &server, const QByteArray &binary, bool wanted)
{
    return QTest::qWaitFor([&] { return listed(server, binary) == wanted; }, 10000);
}

// The host signed in and idle, its detector seeded and polling.
bool idleAndWatching(MeetingWorld &world)
{
    world.detector.setPollIntervalMs(kTestPollMs);
    world.state("idle");
    return QTest::qWaitFor([&] { return world.detector.running(); }, 5000);
}

bool prompted(MeetingWorld &world)
{
    return QTest::qWaitFor([&] { return !world.prompts().isEmpty(); }, kPollPatienceMs);
}

} // namespace

// Calls noticed through a sound server of the test's own, its default input a source nobody speaks into.
class TestMeetingDetectorPulse : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrivateSoundServer> m_sound;
    std::unique_ptr<PulseSoundServer> m_server;
    std::unique_ptr<PulseSoundServer> m_lookout;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pacat")).isEmpty())
            QSKIP("pacat is needed (scripts/install-deps.sh installs it)");
        m_sound = std::make_unique<PrivateSoundServer>();
        const QString failure = m_sound->start();
        if (!failure.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no sound server for the test: ") + failure));
        m_server = std::make_unique<PulseSoundServer>();
        m_lookout = std::make_unique<PulseSoundServer>();
    }

    void cleanupTestCase()
    {
        m_server.reset();
        m_lookout.reset();
        m_sound.reset();
    }

    void aStartedCallPromptsAndNotNowQuietsItWhileAnotherStillPrompts()
    {
        MeetingWorld world(m_server.get(), QCoreApplication::applicationPid());
        QVERIFY(idleAndWatching(world));
        CallClient zoom(m_sound->address(), "zoom");
        QVERIFY(zoom.start());
        QVERIFY(prompted(world));
        QCOMPARE(world.prompts().first()->properties.value("title"), QVariant("Meeting started in Zoom"));
        world.prompts().first()->press("record");
        QCOMPARE(world.sentAfterATurn(), QStringList({"record"}));
        // GIVEN the same call again, put off with Not now
        zoom.stop();
        QVERIFY(QTest::qWaitFor([&] { return world.detector.current().isEmpty(); }, kPollPatienceMs));
        QVERIFY(zoom.start());
        QVERIFY(prompted(world));
        world.prompts().first()->press("notNow");
        zoom.stop();
        QVERIFY(QTest::qWaitFor([&] { return world.detector.current().isEmpty(); }, kPollPatienceMs));
        // WHEN Zoom comes back within the hour, and Slack starts
        world.advanceMs(59 * 60 * 1000);
        QVERIFY(zoom.start());
        QVERIFY(QTest::qWaitFor([&] { return world.detector.current().contains("Zoom"); }, kPollPatienceMs));
        QVERIFY(world.prompts().isEmpty());
        CallClient slack(m_sound->address(), "slack");
        QVERIFY(slack.start());
        QVERIFY(prompted(world));
        QCOMPARE(world.prompts().first()->properties.value("app"), QVariant("Slack"));
        world.part->closePrompt();
        // WHEN the hour is over and Zoom starts again
        world.advanceMs(2 * 60 * 1000);
        zoom.stop();
        QVERIFY(QTest::qWaitFor([&] { return !world.detector.current().contains("Zoom"); }, kPollPatienceMs));
        QVERIFY(zoom.start());
        QVERIFY(prompted(world));
        QCOMPARE(world.prompts().first()->properties.value("app"), QVariant("Zoom"));
    }

    void aCallUnderWayWhenTheHostStartsPromptsOnlyOnceItStartsAgain()
    {
        CallClient zoom(m_sound->address(), "zoom");
        QVERIFY(zoom.start());
        QVERIFY(waitUntilListed(*m_lookout, "zoom", true));
        MeetingWorld world(m_server.get(), QCoreApplication::applicationPid());
        QVERIFY(idleAndWatching(world));
        QCOMPARE(world.detector.active(), QSet<QString>({"Zoom"}));
        QTest::qWait(kSomePollsMs);
        QVERIFY(world.prompts().isEmpty());
        zoom.stop();
        QVERIFY(QTest::qWaitFor([&] { return world.detector.current().isEmpty(); }, kPollPatienceMs));
        QVERIFY(zoom.start());
        QVERIFY(prompted(world));
    }

    void theHostsOwnRecordingsAreTheirProcesssAndMonitorsAreMarked()
    {
        std::unique_ptr<SoundStream> ownStream =
            awaitTask(m_server->record("corvella_test_source", [](const float *, qsizetype) {}));
        CallClient monitor(m_sound->address(), "slack", QStringLiteral("corvella_test_sink.monitor"));
        QVERIFY(monitor.start());
        QVERIFY(waitUntilListed(*m_lookout, "slack", true));
        const QList<RecordingStream> streams = awaitTask(m_lookout->recordingStreams());
        QCOMPARE(streams.size(), 2);
        for (const RecordingStream &stream : streams) {
            const bool own = stream.processId == QCoreApplication::applicationPid();
            QCOMPARE(stream.fromMonitor, !own);
            QCOMPARE(stream.binary, own ? QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8()
                                        : QByteArray("slack"));
        }
        MeetingDetector detector(*m_server, QCoreApplication::applicationPid());
        QCOMPARE(awaitTask(detector.callAppsUsingMicrophone()), QSet<QString>());
        ownStream->close();
    }

    void withoutASoundServerNothingIsInUse()
    {
        QTemporaryDir empty;
        const QByteArray address = m_sound->address();
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(empty.filePath("none")));
        PulseSoundServer absent;
        MeetingDetector detector(absent, QCoreApplication::applicationPid());
        QSet<QString> reported{"<not told>"};
        detector.onCallApps = [&](const QSet<QString> &names) { reported = names; };
        awaitTask(detector.poll());
        qputenv("PULSE_SERVER", address);
        QCOMPARE(reported, QSet<QString>());
    }

    void aRecordedCallThatEndsStopsTheRecordingUnlessItComesBack()
    {
        MeetingWorld world(m_server.get(), QCoreApplication::applicationPid());
        QVERIFY(idleAndWatching(world));
        CallClient zoom(m_sound->address(), "zoom");
        QVERIFY(zoom.start());
        QVERIFY(prompted(world));
        world.prompts().first()->press("record");
        world.state("recording");
        QCOMPARE(world.part->autoStop()->recordingCallApps(), QSet<QString>({"Zoom"}));
        // WHEN the call ends: the grace starts at the first poll without it
        zoom.stop();
        QVERIFY(QTest::qWaitFor([&] { return world.part->autoStop()->callAppsGoneSince().has_value(); }, kPollPatienceMs));
        world.advanceMs(5000);
        QTest::qWait(kSomePollsMs);
        QVERIFY(world.endedCards().isEmpty());
        world.advanceMs(1000);
        QVERIFY(QTest::qWaitFor([&] { return !world.endedCards().isEmpty(); }, kPollPatienceMs));
        QCOMPARE(world.endedCards().first()->properties.value("title"), QVariant("Meeting ended in Zoom"));
        // WHEN it comes back during the count, the card closes and nothing stops
        QVERIFY(zoom.start());
        QVERIFY(QTest::qWaitFor([&] { return world.endedCards().isEmpty(); }, kPollPatienceMs));
        // WHEN it ends for good, the stop follows the card's fifteen seconds
        zoom.stop();
        QVERIFY(QTest::qWaitFor([&] { return world.part->autoStop()->callAppsGoneSince().has_value(); }, kPollPatienceMs));
        world.advanceMs(6000);
        QVERIFY(QTest::qWaitFor([&] { return !world.endedCards().isEmpty(); }, kPollPatienceMs));
        QVERIFY(world.sentAfterATurn().contains("record"));
        MeetingEndedPrompt *prompt = world.part->autoStop()->endedPrompt();
        QVERIFY(prompt);
        for (int tick = 0; tick < MeetingEndedPrompt::kSeconds; ++tick)
            prompt->tick();
        QCOMPARE(world.sentAfterATurn(), QStringList({"stop"}));
    }
};

QTEST_MAIN(TestMeetingDetectorPulse)
#include "tst_meeting_detector_pulse.moc"
