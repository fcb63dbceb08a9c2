/*
 * Follows a call's sound all the way: a tone played into a private sound server, captured by
 * MeetingAudio, fetched by the app's HostMeetingAudio over the host channel and mixed by FFmpeg
 * into an encoded voice. Tone and voice have different frequencies, so the share of each in the
 * finished mix can be measured separately. The host has to be registered on its channel end before
 * the app starts a take. The test is skipped where the tools or a sound server are lacking.
 */
#include "await_task.h"
#include "domain/audio/meeting/host_meeting_audio.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "host/meeting/caf_files.h"
#include "host/meeting/meeting_audio.h"
#include "host/platform/pulse_sound_server.h"
#include "host_channels/host_channels.h"
#include "preferences/preferences.h"
#include "private_sound_server.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>

using namespace corvella;

namespace {

// The strength of one frequency in samples at 32 kHz (Goertzel), relative to full scale.
double strengthAt(const QVector<float> &samples, double hz)
{
    // The filter's one coefficient, which is tied to 32 kHz; samples at another rate would be
    // measured at the wrong frequency.
    const double k = 2 * std::cos(2 * M_PI * hz / 32000);
    double previous = 0, beforePrevious = 0;
    for (float sample : samples) {
        const double now = sample + k * previous - beforePrevious;
        beforePrevious = previous;
        previous = now;
    }
    // The squared magnitude, from the last two filter states alone. Rounding can push it just
    // below zero, hence the bound before the square root.
    const double power = previous * previous + beforePrevious * beforePrevious - k * previous * beforePrevious;
    // Scaled so that a steady sine gives about its own amplitude, 0.5 for one that peaks at 0.5.
    // No samples give 0.
    return samples.isEmpty() ? 0 : 2 * std::sqrt(std::max(0.0, power)) / double(samples.size());
}

QVector<float> decodeMix(const QString &path)
{
    QProcess decode;
    // Converted to mono at 32 kHz whatever the mix uses, because strengthAt counts on that rate.
    decode.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", *ffmpeg_files::argument(path), "-f", "f32le",
                                            "-ac", "1", "-ar", "32000", "-"});
    decode.waitForFinished(30000);
    const QByteArray bytes = decode.readAllStandardOutput();
    QVector<float> samples(bytes.size() / 4);
    std::memcpy(samples.data(), bytes.constData(), size_t(samples.size()) * 4);
    return samples;
}

// The microphone's part of a take: a voice at 880 Hz, encoded as the recorder writes it.
bool makeVoice(const QString &path, int seconds)
{
    QProcess ffmpeg;
    // FFmpeg's sine source peaks at an eighth of full scale, so at half volume the voice is near
    // 0.06 before it is mixed.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                            QStringLiteral("sine=frequency=880:sample_rate=32000:duration=%1").arg(seconds),
                                            "-af", "volume=0.5", "-c:a", "aac", "-b:a", "64k", *ffmpeg_files::argument(path)});
    // The exit code only means something once the process has finished, so a timeout counts as a
    // failure first.
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
}

} // namespace

// A take's other side, from what the computer plays to the app's mix, over a sound server of the test's own.
class TestMeetingAudioMix : public QObject
{
    Q_OBJECT

private slots:
    void theAppsMixHoldsTheCallBesideTheVoice()
    {
        const FfmpegRunner runner;
        if (!runner.isAvailable() || QStandardPaths::findExecutable(QStringLiteral("pacat")).isEmpty())
            QSKIP("ffmpeg and pacat are needed (scripts/install-deps.sh installs them)");
        SoundServerSetup setup;
        setup.defaultSink = true;
        // Declared before the server and the host, so it is still running when they are destroyed.
        PrivateSoundServer sound(setup);
        const QString failure = sound.start();
        if (!failure.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no sound server for the test: ") + failure));
        QTemporaryDir dir;
        Preferences preferences(dir.filePath(QStringLiteral("host.ini")));
        PulseSoundServer server;
        CafFiles files;
        qint64 now = 0;
        MeetingAudio host(server, files, preferences, dir.path(), [&now] { return now; });
        HostChannels channels;
        // Without this the app's requests on the audio channel would find no one to answer them.
        host.registerOn(channels.openHostEnd(HostChannels::audio));
        // Rises with each reading, so no two readings are equal; the first is 1, and the take's
        // file is meeting_1.caf.
        qint64 clock = 1;
        HostMeetingAudio app(channels.appEnd(HostChannels::audio), runner, [&clock] { return clock++; });

        // GIVEN a take during which the other side of a call plays a 440 Hz tone
        awaitTask(app.start(dir.path()));
        QVERIFY(host.capturing());
        QProcess player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(sound.address()));
        player.setProcessEnvironment(environment);
        player.start(QStringLiteral("sh"), {"-c", "ffmpeg -v error -f lavfi -i sine=frequency=440:sample_rate=32000:duration=8 "
                                                  "-af volume=0.5 -f f32le - | pacat --raw --format=float32le "
                                                  "--rate=32000 --channels=1"});
        QVERIFY(QTest::qWaitFor([&] {
            // The header and 64,000 samples, so at least 2 s are captured, as long as the voice
            // made below.
            return QFileInfo(dir.filePath(QStringLiteral("meeting_1.caf"))).size() > 68 + 4 * 64000;
        }, 30000));
        // WHEN the take ends and the app mixes the capture into the voice
        const std::optional<MeetingCapture> capture = awaitTask(app.stop());
        player.kill();
        player.waitForFinished(2000);
        QVERIFY(capture);
        const QString voice = dir.filePath(QStringLiteral("take.m4a"));
        QVERIFY(makeVoice(voice, 2));
        const QString mixed = awaitTask(app.mixInto(voice, *capture));
        // A new path shows that a separate file was made and the voice's own was not simply handed
        // back.
        QVERIFY(mixed != voice);
        // THEN both are heard in the mix
        const QVector<float> samples = decodeMix(mixed);
        QVERIFY2(samples.size() > 32000, qPrintable(QString::number(samples.size())));
        // Leaves out the first quarter of a second, where the call may not have begun, and takes
        // up to one second. Over a full second all three frequencies complete whole cycles and
        // hardly leak into each other.
        const QVector<float> both = samples.mid(8000, 32000);
        const double call = strengthAt(both, 440);
        const double speech = strengthAt(both, 880);
        // Nothing plays at 1300 Hz, so this is the background the other two are measured against.
        const double elsewhere = strengthAt(both, 1300);
        // The fixed limit rules out a mix that is almost silent, and the factor of ten rules out
        // broad noise that would be strong at any frequency.
        QVERIFY2(call > 0.02 && speech > 0.02 && call > 10 * elsewhere && speech > 10 * elsewhere,
                 qPrintable(QStringLiteral("440 Hz %1, 880 Hz %2, 1300 Hz %3").arg(call).arg(speech).arg(elsewhere)));
    }
};

QTEST_GUILESS_MAIN(TestMeetingAudioMix)
#include "tst_meeting_audio_mix.moc"
