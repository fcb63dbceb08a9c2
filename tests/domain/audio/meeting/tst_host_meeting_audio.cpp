/*
 * Drives HostMeetingAudio against a fake host end of the audio channel and checks what crosses the
 * channel and what comes back. A take runs from start through pause and resume to stop, and the
 * answer to stop decides whether there is a capture to mix. Each call is awaited before the next,
 * so the order the host sees is fixed. The remaining cases cover a host that names a foreign file,
 * hears nothing, writes nothing, or is not there at all; these must end without a usable capture
 * or without sound, never with an error.
 */
#include "await_task.h"
#include "domain/audio/meeting/host_meeting_audio.h"
#include "fake_host_channels.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// The fixed clock makes the capture's file name predictable: it always ends in 1700000000123.
// Channels and runner are passed by reference, so each test declares them before the meeting
// object and they outlive it.
std::unique_ptr<HostMeetingAudio> meetingOver(HostChannels &channels, const FfmpegRunner &runner)
{
    return std::make_unique<HostMeetingAudio>(channels.appEnd(HostChannels::audio), runner, [] { return qint64(1700000000123); });
}

} // namespace

class TestHostMeetingAudio : public QObject
{
    Q_OBJECT

private slots:
    void theStopAnswerNamesTheCapture_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("some");
        QTest::addColumn<int>("offsetMs");
        QTest::newRow("null") << QVariant() << false << 0;
        // Without a usable path there is no capture, whatever else the answer says: an offset of
        // 250 and a heard flag do not make up for it.
        QTest::newRow("no path") << QVariant(QVariantMap{{"offsetMs", qlonglong(250)}, {"heard", true}}) << false << 0;
        QTest::newRow("path not text") << QVariant(QVariantMap{{"path", qlonglong(3)}}) << false << 0;
        QTest::newRow("no offset") << QVariant(QVariantMap{{"path", "m.caf"}}) << true << 0;
        QTest::newRow("offset") << QVariant(QVariantMap{{"path", "m.caf"}, {"offsetMs", qlonglong(250)}}) << true << 250;
        // Whole numbers and doubles are both accepted as the offset, since the answer comes as
        // loosely typed variants.
        QTest::newRow("offset as a double") << QVariant(QVariantMap{{"path", "m.caf"}, {"offsetMs", 250.0}}) << true << 250;
        // An offset that cannot be used costs only the offset, not the capture: -40 becomes 0, and
        // so does the text "250" in the next row, which is not parsed.
        QTest::newRow("negative offset") << QVariant(QVariantMap{{"path", "m.caf"}, {"offsetMs", qlonglong(-40)}}) << true << 0;
        QTest::newRow("offset as text") << QVariant(QVariantMap{{"path", "m.caf"}, {"offsetMs", "250"}}) << true << 0;
    }
    void theStopAnswerNamesTheCapture()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, some);
        QFETCH(int, offsetMs);
        const std::optional<MeetingCapture> capture = HostMeetingAudio::captureOf(answer);
        QCOMPARE(capture.has_value(), some);
        // Rows without a capture still carry an offset column, but it is not looked at.
        if (capture)
            QCOMPARE(capture->offsetMs, offsetMs);
    }

    void aTakeCrossesToTheHostAndItsCaptureComesBack()
    {
        QTemporaryDir dir;
        test::FakeHostChannels host;
        const FfmpegRunner runner;
        auto meeting = meetingOver(host.channels(), runner);
        awaitTask(meeting->start(dir.path()));
        awaitTask(meeting->pause());
        awaitTask(meeting->resume());
        QVERIFY(awaitTask(meeting->heardSoFar()));
        const std::optional<MeetingCapture> capture = awaitTask(meeting->stop());

        // The name is built from the clock's value inside the folder given to start. The same path
        // must appear in the host's first call and in the returned capture.
        const QString expected = QDir(dir.path()).filePath(QStringLiteral("meeting_1700000000123.caf"));
        // Each method must reach the host exactly once and in this order.
        QCOMPARE(host.methodsOn(HostChannels::audio), (QStringList{"start", "pause", "resume", "heard", "stop"}));
        QCOMPARE(host.calls.first().argument, QVariant(QVariantMap{{"path", expected}}));
        QVERIFY(capture);
        QCOMPARE(capture->path, expected);
        // The test sets no offset itself. The 250 ms are what the fake host answers by default.
        QCOMPARE(capture->offsetMs, 250);
        QVERIFY(QFile::exists(expected));
        QVERIFY(meeting->lastStopHeard());
    }

    void aStopNamingAnotherFileIsLeftAlone()
    {
        QTemporaryDir dir;
        test::FakeHostChannels host;
        const QString foreign = dir.filePath(QStringLiteral("someone else's.caf"));
        QVERIFY(test::FakeHostChannels::writeTone(foreign, 0, 0.2, 440));
        // The host now answers stop with a file other than the one start asked for. It really
        // exists, so a check for existence alone would accept it.
        host.stopPath = foreign;
        const FfmpegRunner runner;
        auto meeting = meetingOver(host.channels(), runner);
        awaitTask(meeting->start(dir.path()));
        QVERIFY(!awaitTask(meeting->stop()));
        // Refusing the capture must not delete the file, because it does not belong to this take.
        QVERIFY(QFile::exists(foreign));
    }

    void aHostThatHeardNothingOrCapturedNothing()
    {
        QTemporaryDir dir;
        test::FakeHostChannels host;
        host.heard = false;
        const FfmpegRunner runner;
        auto meeting = meetingOver(host.channels(), runner);
        awaitTask(meeting->start(dir.path()));
        QVERIFY(!awaitTask(meeting->heardSoFar()));
        // Silence still mixes: it adds nothing audible.
        QVERIFY(awaitTask(meeting->stop()));
        // Read after stop: a take can yield a capture and still report that nothing was heard.
        QVERIFY(!meeting->lastStopHeard());

        // A second take on the same object, this time without a file from the host. The result of
        // the first take must not be handed out again.
        host.writeCapture = false;
        awaitTask(meeting->start(dir.path()));
        QVERIFY(!awaitTask(meeting->stop()));
    }

    void noHostOrAHostThatKnowsNothingLeavesTheMicrophoneAlone_data()
    {
        QTest::addColumn<bool>("hostOpen");
        QTest::newRow("no host end") << false;
        QTest::newRow("not implemented") << true;
    }
    void noHostOrAHostThatKnowsNothingLeavesTheMicrophoneAlone()
    {
        QFETCH(bool, hostOpen);
        QTemporaryDir dir;
        HostChannels channels;
        if (hostOpen) {
            // The co_return is never reached, but it makes the lambda a coroutine. The error is
            // therefore stored in the task and surfaces when that is awaited, instead of being
            // thrown from the call itself.
            channels.openHostEnd(HostChannels::audio).setHandler([](QString method, QVariant) -> QCoro::Task<QVariant> {
                throw HostChannelError(HostChannelFailure::notImplemented, method);
                co_return QVariant();
            });
        }
        const FfmpegRunner runner;
        auto meeting = meetingOver(channels, runner);
        // The row without a host end has no handler to answer. Every call must still finish
        // without an exception, so that recording the microphone can go on.
        awaitTask(meeting->start(dir.path()));
        awaitTask(meeting->pause());
        awaitTask(meeting->resume());
        QVERIFY(!awaitTask(meeting->heardSoFar()));
        QVERIFY(!awaitTask(meeting->stop()));
        QVERIFY(!meeting->lastStopHeard());
    }
};

QTEST_GUILESS_MAIN(TestHostMeetingAudio)
#include "tst_host_meeting_audio.moc"
