// The microphone check end to end: the app's recorder fed in real time from made-up recordings, through the
// check recorder that the provider would give.
#include "expected_device_word.h"
#include "core/l10n/current_app_locale.h"
#include "core/recording_strip/recording_state.h"
#include "features/recording/tips/mic_check.h"
#include "features/recording/tips/mic_check_recorder.h"
#include "features/recording/tips/recording_tips_texts.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include "recorder/recorder_test_support.h"
#include "await_task.h"
#include "file_fed_recorder.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using corvella::test::expectedDeviceWord;
using namespace std::chrono_literals;

namespace {

// Eight seconds of one kind of sound, as a microphone would hear it.
QString makeSource(const QTemporaryDir &dir, const QString &kind)
{
    const QString voice = dir.filePath(QStringLiteral("voice.wav"));
    if (!QFile::exists(voice)) {
        QProcess espeak;
        espeak.start(QStringLiteral("espeak-ng"),
                     {QStringLiteral("-w"), voice,
                      QStringLiteral("Good morning everyone, let us go through the plan for the launch next week.")});
        if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
            return QString();
    }
    const QString out = dir.filePath(kind + QStringLiteral(".wav"));
    FfmpegRequest request;
    if (kind == QStringLiteral("clipped")) {
        // A square wave at full scale: every level reads 0 dBFS.
        request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("aevalsrc=if(lt(mod(t*220\\,1)\\,0.5)\\,1\\,-1):s=22050:d=8")};
    } else {
        // Speech at a talking level, or so far away that it hardly reaches the microphone.
        const QString gain = kind == QStringLiteral("speech") ? QStringLiteral("0.35") : QStringLiteral("0.002");
        request.arguments = {QStringLiteral("-stream_loop"), QStringLiteral("-1"), QStringLiteral("-i"),
                             *ffmpeg_files::argument(voice), QStringLiteral("-af"), QStringLiteral("volume=") + gain,
                             QStringLiteral("-t"), QStringLiteral("8")};
    }
    request.output = FfmpegOutput::WorkFile;
    request.outputPath = out;
    return FfmpegRunner().runHere(request).completed() ? out : QString();
}

} // namespace

class TestMicCheckFileFed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!FfmpegRunner().isAvailable())
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
            QSKIP("espeak-ng is not installed (scripts/install-deps.sh installs it)");
        setCurrentAppLocale(QStringLiteral("en"));
    }

    void verdictOfARecording_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("speech") << "speech" << "It sounds good here.";
        QTest::newRow("far away") << "quiet" << QStringLiteral("Too quiet — move the %1 closer.").arg(expectedDeviceWord());
        QTest::newRow("clipping") << "clipped" << QStringLiteral("Too loud — move the %1 back a little.").arg(expectedDeviceWord());
    }
    void verdictOfARecording()
    {
        QFETCH(QString, kind);
        QFETCH(QString, verdict);
        // GIVEN the app's recorder fed from the recording, in place of the check's microphone
        QTemporaryDir dir;
        const QString source = makeSource(dir, kind);
        QVERIFY2(!source.isEmpty(), "cannot make the test recording");
        FakeMeetingAudio meeting;
        const QString takes = dir.filePath(QStringLiteral("takes"));
        QVERIFY(QDir().mkpath(takes));
        std::unique_ptr<AudioService> service = test::fileFedAudioService(source, takes, meeting);
        AudioServiceMicCheckRecorder recorder(service.get());
        RecordingStateNotifier recording;
        MicCheck check({.recorder = [&recorder] { return &recorder; },
                        .recordingState = &recording,
                        .config = [] { return AppConfig::defaults(); },
                        .prime = {}});

        // WHEN the check runs
        awaitTask(check.startCheck());
        QCOMPARE(check.stage(), MicCheckStage::checking);
        QVERIFY(QTest::qWaitFor([&] { return check.stage() == MicCheckStage::result; }, 20000));

        // THEN its verdict reads as expected, the microphone is free again and nothing was kept
        QCOMPARE(recording_tips_texts::verdictText(check.verdict()), verdict);
        QVERIFY(!service->isRecording());
        QVERIFY(!recorder.capturing());
        QVERIFY(QTest::qWaitFor([&] { return QDir(takes).isEmpty(); }, 5000));
        QCOMPARE(meeting.startedIn.size(), 0);
    }
};

QTEST_MAIN(TestMicCheckFileFed)
#include "tst_mic_check_file_fed.moc"
