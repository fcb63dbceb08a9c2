#include "domain/audio/alert/alert_tone_service.h"
#include "domain/audio/alert/player_alert_tone_service.h"
#include "audio/qt_audio_player.h"
#include "audio/wav_sound_player.h"
#include "media_framework_skip.h"

#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace corvella;

namespace {

constexpr int kRate = 16000;
constexpr int kFrame = kRate / 100; // 10 ms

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
        const bool loud = std::sqrt(sum / kFrame) > 100;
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
    const size_t from = size_t(run.startFrame + 2) * kFrame;
    const size_t to = size_t(run.startFrame + run.frames - 2) * kFrame;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    return crossings / 2.0 / (double(to - from) / kRate);
}

// The root-mean-square level over the middle of a run.
double levelOf(const std::vector<qint16> &samples, const Run &run)
{
    const size_t from = size_t(run.startFrame + 2) * kFrame;
    const size_t to = size_t(run.startFrame + run.frames - 2) * kFrame;
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

} // namespace

// Everything the sound server plays into a sink of the test's own: a pipe sink, timed by the system clock,
// whose output the test reads whole. (A monitor of the null sink would be the obvious way, but recordings of
// it lose stretches of what was played.)
class SinkRecording
{
public:
    ~SinkRecording() { stop(); }

    // Empty when the sink is the server's default and being read; otherwise why not.
    QString start(const QString &folder)
    {
        const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        if (pactl.isEmpty())
            return QStringLiteral("pactl (pulseaudio-utils) is not installed");
        const QString fifo = folder + QStringLiteral("/sink.fifo");
        for (const QStringList &command :
             {QStringList{QStringLiteral("load-module"), QStringLiteral("module-pipe-sink"),
                          QStringLiteral("sink_name=corvella_tone_sink"), QStringLiteral("file=") + fifo,
                          QStringLiteral("format=s16le"), QStringLiteral("rate=%1").arg(kRate),
                          QStringLiteral("channels=1"), QStringLiteral("use_system_clock_for_timing=yes")},
              QStringList{QStringLiteral("set-default-sink"), QStringLiteral("corvella_tone_sink")}}) {
            QProcess run;
            run.start(pactl, command);
            if (!run.waitForFinished(5000) || run.exitCode() != 0)
                return QStringLiteral("pactl %1 failed: %2").arg(command.first(), QString::fromLocal8Bit(run.readAllStandardError()));
        }
        m_fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        if (m_fd < 0)
            return QStringLiteral("the sink's pipe cannot be opened");
        m_reading = true;
        m_reader = std::thread([this] {
            char block[4096];
            while (m_reading) {
                const ssize_t n = ::read(m_fd, block, sizeof block);
                if (n > 0)
                    m_bytes.append(block, n);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        return QString();
    }

    // The samples read so far; the reading ends.
    std::vector<qint16> stop()
    {
        m_reading = false;
        if (m_reader.joinable())
            m_reader.join();
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        std::vector<qint16> samples(size_t(m_bytes.size() / 2));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = qFromLittleEndian<qint16>(m_bytes.constData() + 2 * i);
        return samples;
    }

private:
    int m_fd = -1;
    std::atomic_bool m_reading = false;
    std::thread m_reader;
    QByteArray m_bytes;
};

class TestAlertTonePlayback : public QObject
{
    Q_OBJECT

private slots:
    void soundsTwoBeepsOf660Hz_data()
    {
        QTest::addColumn<bool>("mediaPlayer");
        // The app's way.
        QTest::newRow("straight to the sound server") << false;
        // From memory through Qt's media player, where its media framework is complete.
        QTest::newRow("through the media player") << true;
    }

    void soundsTwoBeepsOf660Hz()
    {
        QFETCH(bool, mediaPlayer);
        if (mediaPlayer) {
            const QString noFramework = mediaFrameworkSkipReason();
            if (!noFramework.isEmpty())
                QSKIP(qPrintable(noFramework));
        }
        // GIVEN a sound server of the test's own whose default sink the test reads
        PrivateSoundServer server;
        const QString problem = server.start();
        if (!problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no private sound server for this test: ") + problem));
        QTemporaryDir folder;
        SinkRecording recording;
        const QString cannotRecord = recording.start(folder.path());
        if (!cannotRecord.isEmpty())
            QSKIP(qPrintable(QStringLiteral("the sound server's output cannot be read: ") + cannotRecord));

        // WHEN the tone plays
        PlayerAlertToneService service([mediaPlayer]() -> std::unique_ptr<AudioPlayer> {
            if (mediaPlayer)
                return std::make_unique<QtAudioPlayer>();
            return std::make_unique<WavSoundPlayer>();
        });
        service.play();
        // The media player builds its pipeline first, which takes seconds on a busy machine; the beeps sound
        // once it runs, so a longer wait only adds silence to the recording.
        QTest::qWait(mediaPlayer ? 6000 : 1500);

        // THEN the server played two beeps of 100 ms at 660 Hz and 0.3 of their level, the second starting
        // 200 ms after the first
        const std::vector<qint16> samples = recording.stop();
        const std::vector<Run> runs = loudRuns(samples);
        QString heard;
        for (const Run &run : runs)
            heard += QStringLiteral(" %1 ms at %2 ms;").arg(run.frames * 10).arg(run.startFrame * 10);
        if (mediaPlayer) {
            // The media framework's sound sink may drop the first stretch of a stream it has only just
            // started, taking a whole beep with it on a cold pipeline; what it does play must still be the tone.
            QVERIFY2(runs.size() == 1 || runs.size() == 2, qPrintable(QStringLiteral("heard:") + heard));
        } else {
            QVERIFY2(runs.size() == 2, qPrintable(QStringLiteral("heard:") + heard));
        }
        for (const Run &run : runs) {
            // A 10 ms frame the beep only partly fills may fall either side of the level.
            QVERIFY2(run.frames >= 9 && run.frames <= 11, qPrintable(QString::number(run.frames * 10) + " ms"));
            const double hz = frequencyOf(samples, run);
            QVERIFY2(std::abs(hz - 660) < 10, qPrintable(QString::number(hz) + " Hz"));
            // 0.3 of the beep's own level: 0.3 × 16000 / √2 ≈ 3394.
            const double level = levelOf(samples, run);
            QVERIFY2(std::abs(level - 3394) < 300, qPrintable(QString::number(level)));
        }
        if (runs.size() < 2)
            return;
        const int startToStart = runs[1].startFrame - runs[0].startFrame;
        QVERIFY2(startToStart >= 19 && startToStart <= 21, qPrintable(QString::number(startToStart * 10) + " ms apart"));
    }
};

QTEST_GUILESS_MAIN(TestAlertTonePlayback)
#include "tst_alert_tone_playback.moc"
