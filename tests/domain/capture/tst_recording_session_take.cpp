#include "audio/file_audio_capture.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "domain/capture/recording_notifier.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "settled_file.h"
#include "test_speech.h"

#include "await_task.h"
#include "fake_timers.h"
#include "../audio/recorder/fake_audio_service_parts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

constexpr int kTakeSeconds = 420;

std::optional<double> probedSeconds(const QString &path)
{
    const std::optional<QJsonObject> probe = FfmpegRunner().probeHere(path);
    return probe ? FfmpegRunner::durationSeconds(*probe) : std::nullopt;
}

// The app's recorder fed from a file as fast as it decodes, held every 50 ms of audio so that the session's
// fake clock keeps pace with the audio delivered.
struct PacedTake
{
    QTemporaryDir dir;
    std::shared_ptr<const FfmpegRunner> runner = std::make_shared<const FfmpegRunner>();
    QString source;
    QPointer<FileAudioCapture> capture;
    qint64 holdAt = 0;
    qint64 delivered = 0;
    bool held = false;
    MacMeetingAudio meeting;
    // The session's clock follows the audio, and so does the recorder's level poll, a step ahead of it: as in
    // the app, where both poll every 50 ms, the session reads the level the recorder took of the audio just
    // delivered. The recorder's other timers (its capture watchdog, the stop's and the file's waits) run, in
    // real time, only while the test waits on the recorder.
    FakeTimers sessionClock;
    FakeTimers levelClock;
    FakeTimers recorderClock;
    int recorderTimers = 0;
    std::unique_ptr<AudioService> audio;
    std::unique_ptr<ChunkManager> chunks;
    std::unique_ptr<RecordingNotifier> session;

    void make()
    {
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        std::chrono::milliseconds stopTimeout = AudioService::kStopTimeout;
        parts->recorders = [this] {
            return std::make_unique<CaptureRecorder>(runner, [this] {
                auto made = std::make_unique<FileAudioCapture>(*runner, source, FileAudioCapture::Pacing::AsFastAsPossible);
                capture = made.get();
                QObject::connect(made.get(), &AudioCapture::blockCaptured, made.get(), [this] {
                    delivered = capture->deliveredBytes();
                    if (!held && delivered >= holdAt) {
                        held = true;
                        capture->setStalled(true);
                    }
                });
                return made;
            });
        };
        parts->folder = [this] { return dir.path(); };
        // The service makes its level poll's timer first; its other timers go on the recorder's clock.
        parts->timers = [this] { return (recorderTimers++ == 0 ? levelClock : recorderClock).factory()(); };
        stopTimeout = std::chrono::seconds(60);
        audio = std::make_unique<AudioService>(std::move(parts), meeting, stopTimeout);

        RecordingNotifier::Seams sessionSeams;
        sessionSeams.timers = sessionClock.factory();
        sessionSeams.steadyNow = [this] { return sessionClock.now(); };
        session = std::make_unique<RecordingNotifier>(*audio, std::move(sessionSeams));

        ChunkSessionEnvironment environment;
        environment.temporaryFolder = [this] { return dir.path(); };
        environment.chunkDurationSeconds = [] { return 180; };
        environment.steadyNow = [this] { return sessionClock.now(); };
        chunks = std::make_unique<ChunkManager>(environment);
    }

    std::chrono::milliseconds audioTime() const
    {
        return std::chrono::milliseconds(delivered * 1000 / PcmFormat().bytesPerSecond());
    }

    // Runs the recorder's timers, no faster than real time, until the condition holds: the encoder is a real
    // process, and a stop must not give up on it before it has written the file out.
    bool recorderWorksUntil(const std::function<bool()> &done)
    {
        QElapsedTimer real;
        real.start();
        while (!done() && real.elapsed() < 120'000) {
            const auto behind = std::chrono::milliseconds(real.elapsed()) - recorderRan;
            if (behind > 0ms) {
                recorderClock.advance(behind);
                recorderRan += behind;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            QThread::msleep(1);
        }
        recorderRan = 0ms;
        return done();
    }
    std::chrono::milliseconds recorderRan{0};
};

} // namespace

class TestRecordingSessionTake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString missing = test::missingSpeechTools(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
    }

    void sevenMinutesOfSpeechAreCutNearThreeAndSixMinutes()
    {
        // GIVEN seven minutes of speech recorded through the app's recorder with chunking, the session's clock
        // moved by the audio delivered
        PacedTake take;
        // a breath after every pass of the text, over a noise floor well below the speech threshold
        take.source = test::makeSpeech(take.dir, kTakeSeconds, {.breathSeconds = 1.2, .noiseAmplitude = 0.0003});
        QVERIFY(!take.source.isEmpty());
        take.make();
        RecordingNotifier &session = *take.session;
        const qint64 step = PcmFormat().bytesFor(50ms);
        const qint64 whole = PcmFormat().bytesFor(std::chrono::seconds(kTakeSeconds));
        take.holdAt = step;
        awaitTask(take.chunks->startSession());
        awaitTask(session.startRecording());
        QList<ChunkRecord> committed;
        session.enableChunking(take.chunks.get(), [&](const ChunkRecord &record) { committed << record; });

        // WHEN the whole file has been heard
        QElapsedTimer stuck;
        stuck.start();
        while (take.delivered < whole) {
            QVERIFY2(stuck.elapsed() < 120'000, "the input stopped delivering");
            if (!take.held) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                continue;
            }
            // Were the level poll run only while the test waits, its last reading, taken during a slow cut while
            // the input was held, would be what the session read for the rest of the take: silence, and the take
            // would pause itself after a minute of it.
            const std::chrono::milliseconds heard = take.audioTime() - take.sessionClock.now();
            take.levelClock.advance(heard);
            take.sessionClock.advance(heard);
            QVERIFY(take.recorderWorksUntil([&] { return !session.isCuttingChunk(); }));
            stuck.restart();
            take.holdAt = std::min(take.delivered + step, whole);
            take.held = false;
            take.capture->setStalled(false);
        }
        QCOMPARE(session.state().status, RecordingStatus::recording);
        QVERIFY(test::waitUntilSettled(*take.audio->currentPath()));
        auto stopping = std::make_shared<std::optional<std::optional<QByteArray>>>();
        [](RecordingNotifier &s, auto result) -> QCoro::Task<> { *result = co_await s.stopRecording(); }(session, stopping);
        QVERIFY(take.recorderWorksUntil([&] { return stopping->has_value(); }));
        const QByteArray rest = stopping->value().value_or(QByteArray());

        // THEN two chunk files were cut near three and six minutes
        QCOMPARE(committed.size(), 2);
        QCOMPARE(take.chunks->chunkFilePaths().size(), 2);
        for (const ChunkRecord &record : committed) {
            QVERIFY2(record.durationMs >= 180'000 && record.durationMs <= 190'000,
                     qPrintable(QString::number(record.durationMs)));
        }
        // AND the chunks and the last part together hold the whole recording
        const QString restPath = take.dir.filePath(QStringLiteral("rest.m4a"));
        QFile restFile(restPath);
        QVERIFY(restFile.open(QIODevice::WriteOnly));
        restFile.write(rest);
        restFile.close();
        double total = probedSeconds(restPath).value_or(0);
        for (const QString &path : take.chunks->chunkFilePaths()) {
            total += probedSeconds(path).value_or(0);
        }
        QVERIFY2(qAbs(total - kTakeSeconds) <= 0.5, qPrintable(QString::number(total)));
        QCOMPARE(session.state(), RecordingState{});
    }
};

QTEST_GUILESS_MAIN(TestRecordingSessionTake)
#include "tst_recording_session_take.moc"
