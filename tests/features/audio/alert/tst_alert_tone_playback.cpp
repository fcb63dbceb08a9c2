/*
 * Plays the alert tone through a real player into a private sound server and measures what reaches
 * the sink. parec records the sink's monitor as raw 16-bit samples, loudRuns groups the loud 10 ms
 * frames into stretches, and frequencyOf counts sign changes inside each stretch. The recorder has
 * to be running before the tone starts, and the test is skipped where the server cannot play or
 * parec is absent.
 */
#include "features/audio/alert/alert_tone_service.h"
#include "media_framework_skip.h"
#include "audio/qt_audio_player.h"

#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <vector>

using namespace corvella;

namespace {

// Must equal the rate given to parec, because frame lengths and frequencies are both worked out
// from it.
constexpr int kRate = 16000;
constexpr int kFrame = kRate / 100; // 10 ms

// Both fields count 10 ms frames, so multiply by kFrame to index into the samples.
struct Run
{
    int startFrame = 0;
    int frames = 0;
};

// Stretches of 10 ms frames whose level is well above the sink's silence.
std::vector<Run> loudRuns(const std::vector<qint16> &samples)
{
    std::vector<Run> runs;
    bool inRun = false;
    for (size_t frame = 0; (frame + 1) * kFrame <= samples.size(); ++frame) {
        double sum = 0;
        for (int i = 0; i < kFrame; ++i) {
            const double value = samples[frame * kFrame + i];
            sum += value * value;
        }
        const bool loud = std::sqrt(sum / kFrame) > 500;
        // A new run starts with zero frames because the next condition counts this same frame.
        if (loud && !inRun)
            runs.push_back(Run{int(frame), 0});
        if (loud)
            ++runs.back().frames;
        inRun = loud;
    }
    return runs;
}

// The tone's frequency from the sign changes over the middle of a run, away from its fading edges.
double frequencyOf(const std::vector<qint16> &samples, const Run &run)
{
    // Two frames are left out at each end, so the run must be longer than four frames; the caller
    // checks its length first. A run of 10 frames leaves 960 samples, or 0.06 s, where 660 Hz
    // changes sign about 79 times: 79 / 2 / 0.06 is about 658 Hz. One crossing more or less moves
    // that by about 8 Hz, which the tolerance of 20 Hz allows for.
    const size_t from = size_t(run.startFrame + 2) * kFrame;
    const size_t to = size_t(run.startFrame + run.frames - 2) * kFrame;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    return crossings / 2.0 / (double(to - from) / kRate);
}

} // namespace

class TestAlertTonePlayback : public QObject
{
    Q_OBJECT

private slots:
    void soundsTwoBeepsOf660HzIntoTheSink()
    {
        PrivateSoundServer server;
        const QString cannotPlay = startPlaybackServer(server);
        if (!cannotPlay.isEmpty())
            QSKIP(qPrintable(cannotPlay));
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty())
            QSKIP("parec (pulseaudio-utils) is not installed");

        // GIVEN a recording of the sink's monitor, started before the beep
        QProcess recorder;
        recorder.start(parec, {QStringLiteral("--device=corvella_test_sink.monitor"), QStringLiteral("--format=s16le"),
                               QStringLiteral("--rate=16000"), QStringLiteral("--channels=1"),
                               QStringLiteral("--latency-msec=20")});
        QVERIFY(recorder.waitForStarted(5000));
        QTest::qWait(500);

        // WHEN the tone plays
        PlayerAlertToneService service([] { return std::make_unique<QtAudioPlayer>(); });
        service.play();
        QTest::qWait(1500);
        recorder.terminate();
        QVERIFY(recorder.waitForFinished(5000));
        const QByteArray raw = recorder.readAllStandardOutput();

        // THEN the monitor holds two beeps of about 100 ms, about 100 ms apart, at 660 Hz
        std::vector<qint16> samples(size_t(raw.size() / 2));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
        QVERIFY2(samples.size() > size_t(kRate), "the monitor recorded less than a second");
        const std::vector<Run> runs = loudRuns(samples);
        QCOMPARE(runs.size(), size_t(2));
        for (const Run &run : runs) {
            QVERIFY2(run.frames >= 8 && run.frames <= 12, qPrintable(QString::number(run.frames * 10) + " ms"));
            const double hz = frequencyOf(samples, run);
            QVERIFY2(std::abs(hz - 660) < 20, qPrintable(QString::number(hz) + " Hz"));
        }
        // With runs of 10 frames starting at 50 and 70, the gap is 70 - (50 + 10) = 10 frames, or
        // 100 ms.
        const int gapFrames = runs[1].startFrame - (runs[0].startFrame + runs[0].frames);
        QVERIFY2(gapFrames >= 8 && gapFrames <= 12, qPrintable(QString::number(gapFrames * 10) + " ms apart"));
    }
};

QTEST_GUILESS_MAIN(TestAlertTonePlayback)
#include "tst_alert_tone_playback.moc"
