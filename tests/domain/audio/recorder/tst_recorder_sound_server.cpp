/*
 * Records a generated tone through the real capture and encoding path, then checks both the levels
 * reported on the way and the finished take. The sound server started before the tests supplies
 * the default input, so the tone must be playing before recording starts. The bytes that stopping
 * returns are written to a file, which is probed for its format and then decoded back to samples
 * to measure the tone's frequency.
 */
#include "audio/pcm_level.h"
#include "audio/qt_audio_capture.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include "await_task.h"
#include "private_sound_server.h"
#include "recorder_test_support.h"
#include "fake_audio_service_parts.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

// The app's own recorder on a sound server: the default input, encoded to the take's file.
class TestRecorderSoundServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A skip raised here, before any test has run, skips the whole class rather than failing
        // it.
        if (!FfmpegRunner().isAvailable()) {
            QSKIP("ffmpeg and ffprobe are not installed (scripts/install-deps.sh installs them)");
        }
        const QString problem = m_server.start();
        if (!problem.isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("no private sound server for this test: ") + problem));
        }
    }

    void aTakeRecordsWhatTheDefaultInputPlays()
    {
        constexpr int toneHz = 1000;
        QTemporaryDir dir;
        FakeMeetingAudio meeting;
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        const auto runner = std::make_shared<const FfmpegRunner>();
        parts->recorders = [runner] {
            return std::make_unique<CaptureRecorder>(runner, [] { return std::make_unique<QtAudioCapture>(); });
        };
        parts->folder = [&dir] { return dir.path(); };
        AudioService service(std::move(parts), meeting);
        QList<double> levels;
        connect(&service, &AudioService::amplitudeSampled, this, [&](double level) { levels << level; });

        // GIVEN the default input plays a tone
        m_server.playTone(toneHz);

        // WHEN a take records it for three seconds
        awaitTask(service.startRecording());
        // The wait keeps the event loop running, so captured blocks and level signals are still
        // delivered during it.
        QTest::qWait(3000);
        const QByteArray bytes = awaitTask(service.stopRecording());
        m_server.stopPlaying();

        // THEN the take is AAC-LC at 32 kHz mono, about three seconds long
        const QString take = dir.filePath(QStringLiteral("take.m4a"));
        QFile file(take);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffered bytes, so the separate ffprobe process sees the complete
        // file.
        file.close();
        const std::optional<QJsonObject> probe = runner->probeHere(take);
        QVERIFY(probe);
        const QJsonObject stream = probe->value(QStringLiteral("streams")).toArray().first().toObject();
        QCOMPARE(stream.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
        QCOMPARE(stream.value(QStringLiteral("profile")).toString(), QStringLiteral("LC"));
        QCOMPARE(stream.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("32000"));
        QCOMPARE(stream.value(QStringLiteral("channels")).toInt(), 1);
        // A missing duration becomes 0, which fails the lower bound below.
        const double seconds = FfmpegRunner::durationSeconds(*probe).value_or(0);
        QVERIFY2(seconds > 2.0 && seconds < 3.6, qPrintable(QString::number(seconds)));

        // AND the levels and the decoded audio are the tone's
        QVERIFY(!levels.isEmpty());
        const double loudest = *std::max_element(levels.cbegin(), levels.cend());
        // Half of full scale is 20 * log10(0.5) = -6.02 dB; the loudest level may lie from about
        // -7.5 to -4.5.
        QVERIFY2(qAbs(loudest - (-6.02)) < 1.5, qPrintable(QString::number(loudest)));
        QByteArray decoded;
        FfmpegRequest decode;
        // Raw 16-bit little-endian mono has no header, so the output can be read directly as
        // samples, two bytes each.
        decode.arguments = {QStringLiteral("-i"), *ffmpeg_files::argument(take), QStringLiteral("-f"),
                            QStringLiteral("s16le"), QStringLiteral("-ac"), QStringLiteral("1"),
                            QStringLiteral("-ar"), QStringLiteral("32000")};
        decode.output = FfmpegOutput::StandardOutput;
        QVERIFY(runner->runHere(decode, [&](const QByteArray &chunk) { decoded += chunk; }).completed());
        // One second is 32000 samples of 2 bytes, or 64000 bytes; taking the end leaves out the
        // start of the take.
        const QByteArray lastSecond = decoded.right(32000 * 2);
        int crossings = 0;
        for (qsizetype i = 1; i < lastSecond.size() / 2; ++i) {
            const qint16 before = qFromLittleEndian<qint16>(lastSecond.constData() + 2 * (i - 1));
            const qint16 now = qFromLittleEndian<qint16>(lastSecond.constData() + 2 * i);
            // Only the step from negative to non-negative counts, so each cycle adds one and a
            // second of 1000 Hz gives about 1000.
            crossings += before < 0 && now >= 0 ? 1 : 0;
        }
        QVERIFY2(qAbs(crossings - toneHz) < 30, qPrintable(QString::number(crossings)));
    }

private:
    PrivateSoundServer m_server;
};

QTEST_GUILESS_MAIN(TestRecorderSoundServer)
#include "tst_recorder_sound_server.moc"
