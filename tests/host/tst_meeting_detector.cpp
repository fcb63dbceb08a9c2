/*
 * Checks how the list of recording streams becomes a set of call applications in use and a report
 * of those that newly started. A DetectorWorld puts streams on a fake sound server, and each poll
 * compares them with what the detector knew before. Two callbacks carry the result: one is told
 * each newly started call, the other the whole set in use. Starting the detector first takes the
 * current streams as known, so tests differ in whether they fill the server before or after that.
 */
#include "await_task.h"
#include "host/meeting/meeting_detector.h"
#include "host/platform/fake_sound_server.h"

#include <QTest>

using namespace corvella;

namespace {

constexpr qint64 kOwnProcess = 4242;

// The default process differs from kOwnProcess, so a stream counts as another program's unless a
// test says otherwise. Only the binary identifies it; the other identifiers stay as
// RecordingStream leaves them.
RecordingStream detectorStream(const char *binary, qint64 processId = 1000, bool fromMonitor = false)
{
    RecordingStream stream;
    stream.processId = processId;
    stream.binary = binary;
    stream.fromMonitor = fromMonitor;
    return stream;
}

// A detector over a scripted sound server, with what its callbacks were told.
struct DetectorWorld
{
    // The server must stay declared before the detector, which is built from it: members are
    // constructed in this order and destroyed in reverse.
    FakeSoundServer server;
    MeetingDetector detector{server, kOwnProcess};
    QStringList started;
    QList<QSet<QString>> reported;

    DetectorWorld()
    {
        // Both callbacks hold this, so a world has to stay where it was built; the tests keep it
        // as a local variable.
        detector.onMeetingStarted = [this](const QString &name) { started.append(name); };
        detector.onCallApps = [this](const QSet<QString> &names) { reported.append(names); };
    }

    void recording(std::initializer_list<const char *> binaries)
    {
        // Replaces the whole list, so an application left out has stopped recording. The detector
        // notices at its next poll, not here.
        server.streams.clear();
        for (const char *binary : binaries)
            server.streams.append(detectorStream(binary));
    }

    QStringList poll()
    {
        // Only the started names are cleared, so the result covers this poll alone, while the
        // reported sets pile up over the life of the world.
        started.clear();
        awaitTask(detector.poll());
        return started;
    }
};

QSet<QString> names(std::initializer_list<const char *> list)
{
    QSet<QString> set;
    for (const char *name : list)
        set.insert(QString::fromUtf8(name));
    return set;
}

} // namespace

// Which call applications record from a microphone, poll by poll.
class TestMeetingDetector : public QObject
{
    Q_OBJECT

private slots:
    void aStreamBelongsToTheFirstRowNamingOneOfItsIdentifiers_data()
    {
        QTest::addColumn<QByteArray>("binary");
        QTest::addColumn<QByteArray>("appId");
        QTest::addColumn<QByteArray>("appName");
        QTest::addColumn<QString>("name");
        QTest::newRow("zoom binary") << QByteArray("zoom") << QByteArray() << QByteArray() << "Zoom";
        QTest::newRow("webex helper") << QByteArray("CiscoCollabHost") << QByteArray() << QByteArray() << "Webex";
        // The binary matches no row here, so the application name decides.
        QTest::newRow("discord by name") << QByteArray("Discord-bin") << QByteArray() << QByteArray("discord") << "Discord";
        QTest::newRow("telegram by id") << QByteArray() << QByteArray("Telegram") << QByteArray() << "Telegram";
        QTest::newRow("firefox esr") << QByteArray("firefox-esr") << QByteArray() << QByteArray("Firefox") << "Firefox";
        QTest::newRow("chrome") << QByteArray("chrome") << QByteArray() << QByteArray("Chromium input") << "Google Chrome";
        QTest::newRow("exact, not a prefix") << QByteArray("zoomer") << QByteArray() << QByteArray() << "";
        QTest::newRow("case matters") << QByteArray("Slack") << QByteArray() << QByteArray() << "";
        QTest::newRow("a recorder") << QByteArray("parecord") << QByteArray() << QByteArray("parecord") << "";
        QTest::newRow("nothing said") << QByteArray() << QByteArray() << QByteArray() << "";
    }

    void aStreamBelongsToTheFirstRowNamingOneOfItsIdentifiers()
    {
        QFETCH(QByteArray, binary);
        QFETCH(QByteArray, appId);
        QFETCH(QByteArray, appName);
        QFETCH(QString, name);
        RecordingStream stream;
        stream.binary = binary;
        stream.appId = appId;
        stream.appName = appName;
        // A stream that no row names gives no value, which is compared as an empty name.
        QCOMPARE(MeetingDetector::callAppOf(stream).value_or(QString()), name);
    }

    void theTableKeepsItsRowsAndNamesItsApplicationsOnce()
    {
        // 18 rows give 16 names, because rows may share a name and a repeated one is listed once.
        // A change to the table has to be followed in both checks.
        QCOMPARE(MeetingDetector::callApps().size(), 18);
        QCOMPARE(MeetingDetector::callAppNames(),
                 QStringList({"Zoom", "Microsoft Teams", "Webex", "FaceTime", "Slack", "Discord", "Viber", "Telegram",
                              "WhatsApp", "Skype", "Google Chrome", "Safari", "Arc", "Microsoft Edge", "Firefox",
                              "Brave"}));
    }

    void whatRecordsAtTheStartIsNotReportedUntilItLeavesAndComesBack()
    {
        DetectorWorld world;
        world.recording({"zoom"});
        awaitTask(world.detector.start());
        QCOMPARE(world.detector.active(), names({"Zoom"}));
        QCOMPARE(world.detector.current(), names({"Zoom"}));
        // A call known from the start is not announced as started, yet the set in use is still
        // reported with it.
        QCOMPARE(world.poll(), QStringList());
        QCOMPARE(world.reported.last(), names({"Zoom"}));
        // WHEN the call ends and another begins
        world.recording({});
        QCOMPARE(world.poll(), QStringList());
        QCOMPARE(world.reported.last(), QSet<QString>());
        world.recording({"zoom"});
        QCOMPARE(world.poll(), QStringList({"Zoom"}));
    }

    void newCallsAreReportedInTextOrderAndOnceWhileTheyLast()
    {
        DetectorWorld world;
        awaitTask(world.detector.start());
        // The order is that of the displayed names, not of the streams: "teams" comes first as
        // Microsoft Teams, and the two Slack streams count once.
        world.recording({"zoom", "slack", "slack", "teams"});
        QCOMPARE(world.poll(), QStringList({"Microsoft Teams", "Slack", "Zoom"}));
        QCOMPARE(world.poll(), QStringList());
        // One report for each of the two polls, even though the second found no change, and none
        // from the start itself.
        QCOMPARE(world.reported.size(), 2);
        QCOMPARE(world.detector.current(), names({"Microsoft Teams", "Slack", "Zoom"}));
    }

    void ownAndMonitorStreamsNeverCount()
    {
        DetectorWorld world;
        awaitTask(world.detector.start());
        world.server.streams = {detectorStream("zoom", kOwnProcess), detectorStream("slack", 1000, true)};
        QCOMPARE(world.poll(), QStringList());
        QCOMPARE(world.detector.current(), QSet<QString>());
        // A stream that does not say its process is somebody else's.
        world.server.streams.append(detectorStream("zoom", 0));
        QCOMPARE(world.poll(), QStringList({"Zoom"}));
    }

    void aFailedListCountsAsNothingAndReportsAgainOnceItWorks()
    {
        DetectorWorld world;
        world.recording({"zoom"});
        awaitTask(world.detector.start());
        world.server.refuseAt = SoundServerError::Step::streamList;
        QCOMPARE(world.poll(), QStringList());
        QCOMPARE(world.reported.last(), QSet<QString>());
        world.server.refuseAt = SoundServerError::Step::server;
        QCOMPARE(world.poll(), QStringList());
        world.server.refuseAt.reset();
        // Zoom recorded all along, but the failed polls emptied the known set, so the first list
        // that works announces it as a new call.
        QCOMPARE(world.poll(), QStringList({"Zoom"}));
    }

    void aSeedThatFailsStartsFromNothing()
    {
        DetectorWorld world;
        world.recording({"zoom"});
        world.server.refuseAt = SoundServerError::Step::server;
        awaitTask(world.detector.start());
        QCOMPARE(world.detector.active(), QSet<QString>());
        world.server.refuseAt.reset();
        // With nothing seeded, a call already under way is announced at the first working poll,
        // unlike after a start that succeeds.
        QCOMPARE(world.poll(), QStringList({"Zoom"}));
    }
};

// These tests need an event loop but no windows, so the main function creates only a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestMeetingDetector)
#include "tst_meeting_detector.moc"
