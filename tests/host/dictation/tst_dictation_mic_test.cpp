#include "audio/file_audio_capture.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "dictation_fixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// A microphone that cannot be found.
class MissingMicrophone final : public AudioCapture
{
public:
    void start() override { throw AudioCaptureError(AudioCaptureError::Kind::NoInputDevice, "no input"); }
    void suspend() override { }
    void resume() override { }
    void stop() override { }
    PcmFormat format() const override { return {}; }
};

} // namespace

// The settings screen's microphone test: the level 30 times a second for five seconds, then -1.
class TestDictationMicTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
        QVERIFY(m_dir.isValid());
        m_tone = m_dir.filePath(QStringLiteral("tone.wav"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                                "sine=frequency=440:sample_rate=16000:duration=10", m_tone});
        QVERIFY(ffmpeg.waitForFinished(20000) && ffmpeg.exitCode() == 0);
    }

    void aTestSendsLevelsForFiveSecondsThenMinusOne()
    {
        DictationFixture world(tonePlayer());
        RecordingDictationShell &shell = world.shell;
        Dictation &dictation = world.dictation;
        QElapsedTimer took;
        took.start();
        dictation.startMicTest();
        QVERIFY(dictation.micTestRunning());
        QVERIFY(QTest::qWaitFor([&] { return !dictation.micTestRunning(); }, 8000));
        const QList<double> levels = shell.micLevels();
        // About 150 ticks over five seconds (a loaded machine may drop some; it never adds any).
        QVERIFY2(levels.size() >= 100 && levels.size() <= 152, qPrintable(QString::number(levels.size())));
        QVERIFY(took.elapsed() >= Dictation::kMicTestMs);
        QCOMPARE(levels.last(), -1.0);
        QCOMPARE(levels.count(-1.0), 1);
        QVERIFY(*std::max_element(levels.begin(), levels.end()) > 0.9);
        // A later "off" finds nothing to stop and sends nothing.
        dictation.stopMicTest();
        QCOMPARE(shell.micLevels().size(), levels.size());
    }

    void aSecondStartIsIgnored()
    {
        DictationFixture world(tonePlayer());
        RecordingDictationShell &shell = world.shell;
        Dictation &dictation = world.dictation;
        dictation.startMicTest();
        dictation.startMicTest();
        QCOMPARE(dictation.take(), 1);
        QTest::qWait(200);
        dictation.stopMicTest();
        QCOMPARE(shell.micLevels().count(-1.0), 1);
    }

    void aTickOfAnEarlierTakeSendsNothing()
    {
        DictationFixture world(tonePlayer());
        RecordingDictationShell &shell = world.shell;
        Dictation &dictation = world.dictation;
        // GIVEN a test whose take was moved on (as a take starting does)
        dictation.startMicTest();
        dictation.advanceTake();
        // THEN its ticks send no level, and its stop still says it ended
        QTest::qWait(300);
        QVERIFY(shell.micLevels().isEmpty());
        dictation.stopMicTest();
        QCOMPARE(shell.micLevels(), QList<double>{-1.0});
    }

    void stoppingWithoutATestSendsNothing()
    {
        DictationFixture world(tonePlayer());
        RecordingDictationShell &shell = world.shell;
        Dictation &dictation = world.dictation;
        dictation.stopMicTest();
        QVERIFY(shell.sent.isEmpty());
    }

    void withoutAMicrophoneTheLevelStaysFlat()
    {
        DictationFixture world([] { return std::make_unique<MissingMicrophone>(); });
        RecordingDictationShell &shell = world.shell;
        Dictation &dictation = world.dictation;
        dictation.startMicTest();
        QVERIFY(QTest::qWaitFor([&] { return shell.micLevels().size() >= 5; }, 3000));
        dictation.stopMicTest();
        const QList<double> levels = shell.micLevels();
        QVERIFY(std::all_of(levels.begin(), levels.end() - 1, [](double level) { return level == 0.0; }));
        QCOMPARE(levels.last(), -1.0);
    }

private:
    // The tone file as the microphone, in real time; made on the audio thread, as a device is.
    AudioCaptureFactory tonePlayer()
    {
        return [this] {
            return std::make_unique<FileAudioCapture>(m_runner, m_tone, FileAudioCapture::Pacing::RealTime,
                                                      PcmFormat{16000, 1});
        };
    }

    QTemporaryDir m_dir;
    QString m_tone;
    FfmpegRunner m_runner;
};

QTEST_GUILESS_MAIN(TestDictationMicTest)
#include "tst_dictation_mic_test.moc"
