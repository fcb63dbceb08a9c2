/*
 * Runs the capture against a real PulseAudio-style server started for the test, and checks the
 * files with FFmpeg instead of the program's own code. pacat plays generated samples into the
 * default output, MeetingAudio records them through PulseSoundServer, and the decoded file is
 * compared with what was played. One server and one MeetingAudio are built in initTestCase and
 * shared by all tests, so each test ends its capture before the next begins and uses file numbers
 * of its own. Progress is measured by the growing file, not by the clock.
 */
#include "await_task.h"
#include "host/meeting/caf_files.h"
#include "host/meeting/meeting_audio.h"
#include "host/platform/pulse_sound_server.h"
#include "preferences/preferences.h"
#include "private_sound_server.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <memory>

using namespace corvella;

namespace {

// What FFmpeg makes of a file: its stream's description and its samples as 32 kHz mono float.
struct DecodedCapture
{
    // Codec, sample rate and channel count as ffprobe's CSV line, such as "pcm_f32le,32000,1".
    QString stream;
    QVector<float> samples;
};

DecodedCapture decodeCapture(const QString &path)
{
    DecodedCapture decoded;
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels",
                                             "-of", "csv=p=0", path});
    // If the tool fails or runs out of time the output is empty or short, so the comparisons in
    // the tests fail instead of hanging.
    probe.waitForFinished(10000);
    decoded.stream = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    QProcess decode;
    // No rate or channel count is given, so the samples keep those of the file; they are 32 kHz
    // mono because the capture is.
    decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "f32le", "-"});
    decode.waitForFinished(20000);
    const QByteArray bytes = decode.readAllStandardOutput();
    decoded.samples.resize(bytes.size() / 4);
    std::memcpy(decoded.samples.data(), bytes.constData(), size_t(decoded.samples.size()) * 4);
    return decoded;
}

// The range is cut off at the end of the samples, and the mean is taken over those really read. An
// empty range gives 0 and avoids a division by zero.
double rms(const QVector<float> &samples, qsizetype from, qsizetype count)
{
    double sum = 0;
    qsizetype n = 0;
    for (qsizetype i = from; i < std::min(samples.size(), from + count); ++i, ++n)
        sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / double(n)) : 0;
}

// Plays samples (32 kHz mono float) into the sound server's default output, as a call's other side would.
class OutputPlayer
{
public:
    explicit OutputPlayer(const QByteArray &server)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set for the player process alone, so pacat reaches the test's server and not the one of
        // the desktop.
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(server));
        m_process.setProcessEnvironment(environment);
    }
    ~OutputPlayer()
    {
        // Tests usually finish before the sound does, so the player is stopped here and waited
        // for; nothing of it should sound in the next test.
        m_process.kill();
        m_process.waitForFinished(2000);
    }

    // Returns once the samples are queued, not once they are played. QProcess passes them on while
    // the event loop runs, which waitForSamples sees to.
    bool play(const std::function<float(qint64)> &sample, double seconds)
    {
        m_process.start(QStringLiteral("pacat"), {"--playback", "--raw", "--format=float32le", "--rate=32000",
                                                  "--channels=1", "--latency-msec=50"});
        if (!m_process.waitForStarted(5000))
            return false;
        // Left uninitialized because the loop fills every sample: 8 s make 256,000 frames, or
        // 1,024,000 bytes.
        QByteArray bytes(qsizetype(seconds * 32000) * 4, Qt::Uninitialized);
        for (qint64 i = 0; i < bytes.size() / 4; ++i)
            qToLittleEndian(sample(i), bytes.data() + 4 * i);
        m_process.write(bytes);
        // Takes effect after the queued bytes are written; pacat then sees the end of its input.
        m_process.closeWriteChannel();
        return true;
    }

private:
    QProcess m_process;
};

// The samples written so far; a busy machine's sound server may run well behind the clock, so tests wait for
// samples rather than for time.
qsizetype samplesWritten(const QString &path)
{
    // A file not there yet has size 0, which would give -17 samples without the lower bound.
    return std::max<qsizetype>(0, (QFileInfo(path).size() - 68) / 4);
}

bool waitForSamples(const QString &path, qsizetype count)
{
    // Events are handled between the checks, and a new QFileInfo each time reads the current size
    // instead of a cached one.
    return QTest::qWaitFor([&] { return samplesWritten(path) >= count; }, 30000);
}

float tone(qint64 i)
{
    return float(0.5 * std::sin(2 * M_PI * 440 * double(i) / 32000));
}

} // namespace

// The capture against a real sound server of the test's own, whose default output is a null sink.
class TestMeetingAudioCapture : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrivateSoundServer> m_sound;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<PulseSoundServer> m_server;
    std::unique_ptr<CafFiles> m_files;
    std::unique_ptr<MeetingAudio> m_audio;
    // Stays at 0: these tests look at samples, not at offsets.
    qint64 m_now = 0;

    QString capturePath(int n) const { return m_dir->filePath(QStringLiteral("meeting_%1.caf").arg(n)); }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pacat")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("pacat and ffmpeg are needed (scripts/install-deps.sh installs them)");
        SoundServerSetup setup;
        setup.defaultSink = true;
        m_sound = std::make_unique<PrivateSoundServer>(setup);
        const QString failure = m_sound->start();
        // A skip in initTestCase skips all the tests of the class, so none of them meets the null
        // pointers.
        if (!failure.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no sound server for the test: ") + failure));
        m_dir = std::make_unique<QTemporaryDir>();
        m_preferences = std::make_unique<Preferences>(m_dir->filePath(QStringLiteral("host.ini")));
        m_server = std::make_unique<PulseSoundServer>();
        m_files = std::make_unique<CafFiles>();
        m_audio = std::make_unique<MeetingAudio>(*m_server, *m_files, *m_preferences, m_dir->path(), [this] { return m_now; });
    }

    void cleanupTestCase()
    {
        // The capture goes before the server it was built on. After a skip both pointers are null
        // and reset does nothing.
        m_audio.reset();
        m_server.reset();
    }

    void aTonePlayedIsCapturedAndHeard()
    {
        QVERIFY(awaitTask(m_audio->requestStart(capturePath(1))));
        OutputPlayer player(m_sound->address());
        QVERIFY(player.play(&tone, 8));
        // 48,000 samples are 1.5 s, which leaves room for some silence before the tone on top of
        // the second of sound needed to be heard.
        QVERIFY(waitForSamples(capturePath(1), 48000));
        const QVariantMap answer = m_audio->stopForMix().toMap();
        const DecodedCapture decoded = decodeCapture(capturePath(1));
        QCOMPARE(answer.value("heard"), QVariant(true));
        QCOMPARE(decoded.stream, QStringLiteral("pcm_f32le,32000,1"));
        QVERIFY2(decoded.samples.size() >= 48000, qPrintable(QString::number(decoded.samples.size())));
        double loudest = 0;
        // Looks for the loudest tenth of a second, since silence before the tone would pull down
        // an average over the whole file.
        for (qsizetype at = 0; at + 3200 <= decoded.samples.size(); at += 3200)
            loudest = std::max(loudest, rms(decoded.samples, at, 3200));
        // A sine of amplitude 0.5 has an RMS of about 0.35.
        QVERIFY2(loudest > 0.3 && loudest < 0.4, qPrintable(QString::number(loudest)));
    }

    void silenceIsNotHeard()
    {
        QVERIFY(awaitTask(m_audio->requestStart(capturePath(2))));
        QVERIFY(waitForSamples(capturePath(2), 16000));
        const QVariantMap answer = m_audio->stopForMix().toMap();
        QCOMPARE(answer.value("heard"), QVariant(false));
        const DecodedCapture decoded = decodeCapture(capturePath(2));
        QVERIFY(decoded.samples.size() >= 16000);
        // With nothing playing, the null sink's monitor delivers exact zeros, so no tolerance is
        // needed.
        QCOMPARE(rms(decoded.samples, 0, decoded.samples.size()), 0.0);
    }

    void theNextChunkStartsWhereTheLastEnded()
    {
        // A slow ramp: where the second file begins tells how much was lost at the cut.
        const auto ramp = [](qint64 i) { return float(0.8 * double(i) / (32000.0 * 10)); };
        QVERIFY(awaitTask(m_audio->requestStart(capturePath(3))));
        OutputPlayer player(m_sound->address());
        QVERIFY(player.play(ramp, 10));
        QVERIFY(waitForSamples(capturePath(3), 16000));
        QVERIFY(!m_audio->stopForMix().isNull());
        // The player keeps running across the cut, so whatever is lost between the two files shows
        // as a jump in the ramp.
        QVERIFY(awaitTask(m_audio->requestStart(capturePath(4))));
        QVERIFY(waitForSamples(capturePath(4), 8000));
        QVERIFY(!m_audio->stopForMix().isNull());
        const DecodedCapture first = decodeCapture(capturePath(3));
        const DecodedCapture second = decodeCapture(capturePath(4));
        QVERIFY(!first.samples.isEmpty() && second.samples.size() > 3200);
        const double step = 0.8 / (32000.0 * 10);
        // The gap, in frames of the ramp, is less than one block of a tenth of a second.
        const double gap = (second.samples[qsizetype(100)] - first.samples.last()) / step - 100;
        // If the second file began right after the last frame of the first, its sample 100 would
        // be 101 steps on and the gap 1. A negative gap would mean an overlap.
        QVERIFY2(std::abs(gap) < 3200, qPrintable(QString::number(gap)));
    }

    void aFileCutMidCaptureDecodesToItsLastBlock()
    {
        QVERIFY(awaitTask(m_audio->requestStart(capturePath(5))));
        OutputPlayer player(m_sound->address());
        QVERIFY(player.play(&tone, 8));
        QVERIFY(waitForSamples(capturePath(5), 16000));
        // The file as a crash would leave it: written up to now, never closed.
        QFile written(capturePath(5));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Read while the capture is still writing; nothing has been closed or completed in the
        // file at this point.
        const QByteArray bytes = written.readAll();
        const QString cut = m_dir->filePath(QStringLiteral("cut.caf"));
        QFile copy(cut);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();
        m_audio->stopForMix();
        const DecodedCapture decoded = decodeCapture(cut);
        QCOMPARE(decoded.stream, QStringLiteral("pcm_f32le,32000,1"));
        // Compared with the bytes copied, because the original went on growing until the stop.
        QCOMPARE(decoded.samples.size(), qsizetype((bytes.size() - 68) / 4));
        QVERIFY(decoded.samples.size() >= 16000);
    }
};

QTEST_GUILESS_MAIN(TestMeetingAudioCapture)
#include "tst_meeting_audio_capture.moc"
