#include "audio/file_audio_capture.h"
#include "settled_file.h"
#include "test_speech.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/audio/recorder/capture_recorder.h"
#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include "await_task.h"
#include "fake_timers.h"
#include "recorder_test_support.h"
#include "fake_audio_service_parts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace corvella;
using namespace std::chrono_literals;
using corvella::test::makeSpeech;

namespace {

struct StreamFacts
{
    QString codec;
    QString profile;
    int sampleRate = 0;
    int channels = 0;
    double bitRate = 0;
    double duration = 0;
};

std::optional<StreamFacts> probeBytes(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return std::nullopt;
    }
    file.close();
    const std::optional<QJsonObject> probe = FfmpegRunner().probeHere(path);
    if (!probe) {
        return std::nullopt;
    }
    const QJsonArray streams = probe->value(QStringLiteral("streams")).toArray();
    if (streams.size() != 1) {
        return std::nullopt;
    }
    const QJsonObject stream = streams.first().toObject();
    StreamFacts facts;
    facts.codec = stream.value(QStringLiteral("codec_name")).toString();
    facts.profile = stream.value(QStringLiteral("profile")).toString();
    facts.sampleRate = stream.value(QStringLiteral("sample_rate")).toString().toInt();
    facts.channels = stream.value(QStringLiteral("channels")).toInt();
    facts.bitRate = stream.value(QStringLiteral("bit_rate")).toString().toDouble();
    facts.duration = FfmpegRunner::durationSeconds(*probe).value_or(0);
    return facts;
}


// A service recording from a file through the real recorder: FFmpeg decodes the file and encodes the take.
struct Studio
{
    QTemporaryDir dir;
    std::shared_ptr<const FfmpegRunner> runner = std::make_shared<const FfmpegRunner>();
    QString source;
    FileAudioCapture::Pacing pacing = FileAudioCapture::Pacing::AsFastAsPossible;
    QPointer<FileAudioCapture> capture;
    bool inputEnded = false;
    FakeMeetingAudio meeting;
    std::optional<FakeTimers> fakeTimers;
    std::unique_ptr<AudioService> service;

    AudioService &make(bool useFakeTimers = false)
    {
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        std::chrono::milliseconds stopTimeout = AudioService::kStopTimeout;
        parts->recorders = [this] {
            return std::make_unique<CaptureRecorder>(runner, [this] {
                auto made = std::make_unique<FileAudioCapture>(*runner, source, pacing);
                capture = made.get();
                QObject::connect(made.get(), &AudioCapture::ended, [this] { inputEnded = true; });
                return made;
            });
        };
        parts->folder = [this] { return dir.path(); };
        if (useFakeTimers) {
            fakeTimers.emplace();
            parts->timers = fakeTimers->factory();
        } else {
            // Input fed faster than real time may leave the encoder seconds behind on a loaded machine.
            stopTimeout = std::chrono::seconds(60);
        }
        service = std::make_unique<AudioService>(std::move(parts), meeting, stopTimeout);
        return *service;
    }

    // Waits for a task while FFmpeg works, moving fake time on when the service runs on it.
    template<typename T>
    std::shared_ptr<Running<T>> finish(QCoro::Task<T> task)
    {
        auto running = launch(std::move(task));
        QTest::qWaitFor(
            [&] {
                // slower than real time, so that FFmpeg's own work is never outrun by the stop time-out
                if (fakeTimers) {
                    fakeTimers->advance(5ms);
                }
                return running->done;
            },
            30000);
        return running;
    }
};


// An input the test feeds by hand, one block at a time; the device it opened, where the test names one.
class PushedInput : public AudioCapture
{
public:
    PushedInput() = default;
    explicit PushedInput(QByteArray device)
        : device(std::move(device))
    {
    }
    void start() override
    {
        if (device.isEmpty() && noDevice) {
            throw AudioCaptureError(AudioCaptureError::Kind::NoInputDevice, "no audio input device is available");
        }
        started = true;
    }
    void suspend() override {}
    void resume() override {}
    void stop() override { stopped = true; }
    PcmFormat format() const override { return {}; }
    QByteArray device;
    bool noDevice = false;
    bool started = false;
    bool stopped = false;
    void push(std::chrono::milliseconds length) { Q_EMIT blockCaptured(PcmBlock{QByteArray(int(PcmFormat{}.bytesFor(length)), '\x10'), {}}); }
};

// The system's inputs as the test sets them.
class FakeInputs : public AudioInputDevices
{
public:
    QList<QByteArray> inputIds() const override { return ids; }
    QByteArray defaultInputId() const override { return current; }
    void set(QList<QByteArray> now, QByteArray defaultInput)
    {
        ids = std::move(now);
        current = std::move(defaultInput);
        Q_EMIT changed();
    }
    QList<QByteArray> ids;
    QByteArray current;
};

// An encoder that keeps everything it encodes in its buffer, as a muxer may for a long time: its file holds
// only the 44 bytes of a header until its input ends.
QString writeBufferingEncoder(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("buffering-encoder"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n"
                 "for last; do :; done\n"
                 "head -c 44 /dev/zero > \"${last#file:}\"\n"
                 "exec cat > /dev/null\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

class TestRecorderTakes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString missing = test::missingSpeechTools(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
    }

    void aMinuteOfSpeechBecomesAnAacLcTake()
    {
        Studio studio;
        studio.source = makeSpeech(studio.dir, 60);
        QVERIFY(!studio.source.isEmpty());
        AudioService &service = studio.make();

        // GIVEN a minute of speech fed to the recorder as fast as it decodes
        awaitTask(service.startRecording());
        QVERIFY(QTest::qWaitFor([&] { return studio.inputEnded; }, 60000));
        // the encoder catches up with input that came far faster than speech
        QVERIFY(test::waitUntilSettled(*service.currentPath()));

        // WHEN the take stops
        const QByteArray bytes = awaitTask(service.stopRecording());

        // THEN its bytes are AAC-LC, 32 kHz, mono, about 64 kbit/s, a minute long
        const std::optional<StreamFacts> facts = probeBytes(studio.dir, bytes, QStringLiteral("take.m4a"));
        QVERIFY(facts);
        QCOMPARE(facts->codec, QStringLiteral("aac"));
        QCOMPARE(facts->profile, QStringLiteral("LC"));
        QCOMPARE(facts->sampleRate, 32000);
        QCOMPARE(facts->channels, 1);
        QVERIFY2(facts->bitRate > 56000 && facts->bitRate < 72000, qPrintable(QString::number(facts->bitRate)));
        QVERIFY2(qAbs(facts->duration - 60.0) <= 0.2, qPrintable(QString::number(facts->duration)));
        // the take's file is gone once its bytes are handed back
        QVERIFY(!QFile::exists(*service.currentPath()));
    }

    void cutsEveryTenSecondsAddUpToTheTake_data()
    {
        QTest::addColumn<bool>("inputWaitsAtCuts");
        QTest::newRow("input held at each cut") << true;
        QTest::newRow("input running through the cuts") << false;
    }
    void cutsEveryTenSecondsAddUpToTheTake()
    {
        QFETCH(bool, inputWaitsAtCuts);
        Studio studio;
        studio.source = makeSpeech(studio.dir, 30);
        AudioService &service = studio.make();
        awaitTask(service.startRecording());
        QVERIFY(studio.capture);

        // GIVEN a cut each time another ten seconds of input have arrived, and an input that holds at its
        // last block (as a microphone would, rather than ending the take)
        const qint64 tenSeconds = PcmFormat{}.bytesFor(10s);
        const qint64 whole = PcmFormat{}.bytesFor(30s);
        qint64 nextCut = tenSeconds;
        std::shared_ptr<Running<QByteArray>> cut;
        QList<QByteArray> parts;
        connect(studio.capture, &AudioCapture::blockCaptured, this, [&](const PcmBlock &) {
            const qint64 delivered = studio.capture->deliveredBytes();
            if (delivered >= whole) {
                studio.capture->setStalled(true);
            }
            if (!cut && delivered >= nextCut && nextCut < whole) {
                if (inputWaitsAtCuts) {
                    studio.capture->setStalled(true);
                }
                cut = launch(service.stopAndRestart());
            }
        });
        bool cutFailed = false;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (cut && cut->done) {
                    cutFailed = cutFailed || bool(cut->error);
                    parts << cut->value.value_or(QByteArray());
                    cut.reset();
                    nextCut += tenSeconds;
                    if (studio.capture->deliveredBytes() < whole) {
                        studio.capture->setStalled(false);
                    }
                }
                return studio.capture->deliveredBytes() >= whole && !cut;
            },
            60000));
        QVERIFY(!cutFailed);
        QVERIFY(test::waitUntilSettled(*service.currentPath()));
        parts << awaitTask(service.stopRecording());

        // THEN the parts together last as long as the take
        double total = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const std::optional<StreamFacts> facts =
                probeBytes(studio.dir, parts.at(i), QStringLiteral("part_%1.m4a").arg(i));
            QVERIFY2(facts, qPrintable(QStringLiteral("part %1 of %2, %3 bytes").arg(i).arg(parts.size()).arg(parts.at(i).size())));
            QCOMPARE(facts->codec, QStringLiteral("aac"));
            total += facts->duration;
        }
        // held at each cut: 10 + 10 + 10 s; running through: the first cut takes the rest into the next part
        QCOMPARE(parts.size(), inputWaitsAtCuts ? 3 : 2);
        QVERIFY2(qAbs(total - 30.0) <= 0.2, qPrintable(QString::number(total)));
    }

    void aRealTimeTakeGivesTwentyLevelsASecond()
    {
        Studio studio;
        studio.source = makeSpeech(studio.dir, 3);
        studio.pacing = FileAudioCapture::Pacing::RealTime;
        AudioService &service = studio.make();
        QList<double> levels;
        connect(&service, &AudioService::amplitudeSampled, this, [&](double level) { levels << level; });
        QElapsedTimer clock;
        clock.start();
        awaitTask(service.startRecording());
        QVERIFY(QTest::qWaitFor([&] { return studio.inputEnded; }, 10000));
        const double seconds = clock.elapsed() / 1000.0;
        const QByteArray bytes = awaitTask(service.stopRecording());

        // The exact rate (one level per 50 ms tick) is checked on fake timers in tst_audio_service; a loaded
        // machine may drop ticks here, but never adds any.
        const double perSecond = levels.size() / seconds;
        QVERIFY(!levels.isEmpty());
        QVERIFY2(perSecond <= 21, qPrintable(QString::number(perSecond)));
        QVERIFY(std::all_of(levels.cbegin(), levels.cend(), [](double level) { return std::isfinite(level); }));
        // speech, not silence, was measured
        QVERIFY(*std::max_element(levels.cbegin(), levels.cend()) > -20);
        const std::optional<StreamFacts> facts = probeBytes(studio.dir, bytes, QStringLiteral("take.m4a"));
        QVERIFY(facts);
        QVERIFY2(qAbs(facts->duration - 3.0) <= 0.2, qPrintable(QString::number(facts->duration)));
    }

    void aStalledInputIsDeclaredAtTheSecondTickWithoutGrowth_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("recording") << false;
        QTest::newRow("paused") << true;
    }
    void aStalledInputIsDeclaredAtTheSecondTickWithoutGrowth()
    {
        QFETCH(bool, paused);
        Studio studio;
        studio.source = makeSpeech(studio.dir, 30);
        AudioService &service = studio.make(true);
        QSignalSpy stalls(&service, &AudioService::captureStallDetected);
        awaitTask(service.startRecording());
        const QString path = *service.currentPath();

        // GIVEN an input that delivered ten seconds and then went quiet without ending
        connect(studio.capture, &AudioCapture::blockCaptured, this, [&](const PcmBlock &) {
            if (studio.capture->deliveredBytes() >= PcmFormat{}.bytesFor(10s)) {
                studio.capture->setStalled(true);
            }
        });
        QVERIFY(test::waitUntilSettled(path));
        if (paused) {
            studio.finish(service.pauseRecording());
        }

        // WHEN the watchdog ticks: the first measures, the next two find no growth
        studio.fakeTimers->advance(AudioService::kWatchdogInterval * 2);
        QVERIFY(stalls.isEmpty());
        studio.fakeTimers->advance(AudioService::kWatchdogInterval);

        // THEN the stall is declared at the second tick without growth, and never while paused
        QCOMPARE(stalls.size(), paused ? 0 : 1);
        auto stopped = studio.finish(service.stopRecording());
        QVERIFY(stopped->done);
        QVERIFY(!stopped->value->isEmpty());
    }

    void anEncoderThatNeverExitsIsGivenUpAfterFiveSeconds()
    {
        Studio studio;
        studio.source = makeSpeech(studio.dir, 5);
        // GIVEN an encoder that writes a little, then never reads its input nor exits
        const QString stub = studio.dir.filePath(QStringLiteral("stuck-encoder"));
        const QString pidFile = studio.dir.filePath(QStringLiteral("stuck.pid"));
        QFile script(stub);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor last; do :; done\nprintf 'partial' > \"${last#file:}\"\necho $$ > '" +
                     QFile::encodeName(pidFile) + "'\nexec sleep 600\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const auto decoder = std::make_shared<const FfmpegRunner>();
        studio.runner = std::make_shared<const FfmpegRunner>(FfmpegRunner::Programs{stub, QStringLiteral("ffprobe")});
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        studio.fakeTimers.emplace();
        parts->recorders = [&studio, decoder] {
            return std::make_unique<CaptureRecorder>(studio.runner, [&studio, decoder] {
                return std::make_unique<FileAudioCapture>(*decoder, studio.source,
                                                          FileAudioCapture::Pacing::AsFastAsPossible);
            });
        };
        parts->folder = [&studio] { return studio.dir.path(); };
        parts->timers = studio.fakeTimers->factory();
        LogCapture log;
        AudioService service(std::move(parts), studio.meeting);
        awaitTask(service.startRecording());
        // The shell makes the file before it writes the number into it: wait for the number.
        pid_t pid = 0;
        QVERIFY(QTest::qWaitFor([&] {
            QFile pidText(pidFile);
            pid = pidText.open(QIODevice::ReadOnly) ? pid_t(pidText.readAll().trimmed().toInt()) : 0;
            return pid > 0;
        }, 10000));

        // WHEN the take stops, the encoder does not finish
        auto stopped = launch(service.stopRecording());
        QTest::qWait(300);
        studio.fakeTimers->advance(4999ms);
        QVERIFY(!stopped->done);
        studio.fakeTimers->advance(1ms);
        studio.fakeTimers->advance(50ms);

        // THEN after five seconds the file as written is handed back and the encoder is killed
        QVERIFY(stopped->done);
        QCOMPARE(*stopped->value, QByteArray("partial"));
        QVERIFY(log.contains(QStringLiteral("microphone stop timed out")));
        QVERIFY(QTest::qWaitFor([&] { return ::kill(pid, 0) != 0; }, 5000));
    }

    void aTakeOfAnAppThatDiedIsCompletedByItsEncoder()
    {
        QTemporaryDir dir;
        // GIVEN an app recording a tone in real time
        const QString tone = dir.filePath(QStringLiteral("tone.wav"));
        FfmpegRequest request;
        request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:duration=30")};
        request.output = FfmpegOutput::WorkFile;
        request.outputPath = tone;
        QVERIFY(FfmpegRunner().runHere(request).completed());
        QProcess app;
        app.start(QStringLiteral(RECORDER_TAKE_HELPER), {tone, dir.path()});
        QVERIFY(app.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return app.canReadLine() || app.state() != QProcess::Running; }, 10000));
        const QString take = QString::fromLocal8Bit(app.readLine()).trimmed();
        QVERIFY2(take.startsWith(dir.path()), qPrintable(take + QString::fromLocal8Bit(app.readAllStandardError())));
        // (what was fed, not the time waited: a busy machine starts the input late)
        double fedSeconds = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                while (app.canReadLine()) {
                    const QList<QByteArray> fields = app.readLine().trimmed().split(' ');
                    if (fields.size() == 2 && fields.at(0) == "fed")
                        fedSeconds = fields.at(1).toDouble() / 1000;
                }
                return fedSeconds >= 2.5 || app.state() != QProcess::Running;
            },
            30000));
        QVERIFY2(fedSeconds >= 2.5, qPrintable(QString::fromLocal8Bit(app.readAllStandardError())));

        // WHEN the app dies mid-take
        app.kill();
        QVERIFY(app.waitForFinished());

        // THEN its encoder sees the input close and completes the file, which plays what was recorded
        QVERIFY(test::waitUntilSettled(take));
        const std::optional<QJsonObject> probe = FfmpegRunner().probeHere(take);
        QVERIFY(probe);
        const double seconds = FfmpegRunner::durationSeconds(*probe).value_or(0);
        QVERIFY2(seconds > fedSeconds - 1 && seconds < fedSeconds + 1,
                 qPrintable(QStringLiteral("%1 s in the take, %2 s fed").arg(seconds).arg(fedSeconds)));
    }

    void aBufferingEncoderIsNoStallButASilentInputIs()
    {
        QTemporaryDir dir;
        const QString encoder = writeBufferingEncoder(dir);
        QVERIFY(!encoder.isEmpty());
        FakeTimers timers;
        FakeMeetingAudio meeting;
        QPointer<PushedInput> input;
        auto runner = std::make_shared<const FfmpegRunner>(FfmpegRunner::Programs{encoder, QStringLiteral("ffprobe")});
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        parts->recorders = [&] {
            return std::make_unique<CaptureRecorder>(runner, [&] {
                auto made = std::make_unique<PushedInput>();
                input = made.get();
                return made;
            });
        };
        parts->folder = [&dir] { return dir.filePath(QString()); };
        parts->timers = timers.factory();
        AudioService service(std::move(parts), meeting);
        QSignalSpy stalls(&service, &AudioService::captureStallDetected);
        awaitTask(service.startRecording());
        QVERIFY(input);
        const QString take = *service.currentPath();

        // GIVEN a take whose encoder keeps its file at the header while audio reaches it, for a minute
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(take).size(), qint64(44), 10000);
        for (int tick = 1; tick <= 8; ++tick) {
            input->push(1s);
            // the pipe takes it while the event loop runs
            QTest::qWait(50);
            timers.advance(AudioService::kWatchdogInterval);
        }
        QCOMPARE(QFileInfo(take).size(), qint64(44));
        // THEN no stall is declared
        QVERIFY(stalls.isEmpty());

        // WHEN the input goes silent THEN the stall is declared once two checks found no new audio (the first
        // check may still see the last block reach the encoder; the exact count is tst_audio_service's)
        QTest::qWait(200);
        timers.advance(AudioService::kWatchdogInterval);
        QVERIFY(stalls.isEmpty());
        timers.advance(AudioService::kWatchdogInterval * 2);
        QCOMPARE(stalls.size(), 1);
        auto stopped = launch(service.stopRecording());
        QVERIFY(QTest::qWaitFor([&] {
            timers.advance(5ms);
            return stopped->done;
        }, 10000));
        QCOMPARE(stopped->value->size(), 44);
    }

    void aMicrophoneThatAppearsOrBecomesTheDefaultIsRecorded()
    {
        QTemporaryDir dir;
        const QString encoder = writeBufferingEncoder(dir);
        QVERIFY(!encoder.isEmpty());
        auto runner = std::make_shared<const FfmpegRunner>(FfmpegRunner::Programs{encoder, QStringLiteral("ffprobe")});
        FakeInputs inputs;
        QList<QPointer<PushedInput>> opened;
        CaptureRecorder recorder(runner, [&] {
            // as the system's input: the default of the moment, or none
            auto made = std::make_unique<PushedInput>(inputs.defaultInputId());
            made->noDevice = true;
            opened << made.get();
            return made;
        }, [&inputs]() -> AudioInputDevices * { return &inputs; });
        const auto path = [&dir](int take) { return dir.filePath(QStringLiteral("take%1.m4a").arg(take)); };
        // The audio of the last input opened reaches the encoder.
        const auto feeds = [&](qint64 before) {
            if (opened.isEmpty() || !opened.last() || !opened.last()->started || opened.last()->stopped)
                return false;
            opened.last()->push(100ms);
            return QTest::qWaitFor([&] { return recorder.audioBytesTaken() > before; }, 5000);
        };

        // GIVEN no input at all: the take cannot start, and says why
        try {
            recorder.start(RecorderConfig{}, path(1));
            QFAIL("the take started without an input");
        } catch (const AudioCaptureError &error) {
            QCOMPARE(error.kind(), AudioCaptureError::Kind::NoInputDevice);
        }

        // WHEN a microphone is plugged in THEN the next take records it
        inputs.set({"usb-mic"}, "usb-mic");
        recorder.start(RecorderConfig{}, path(2));
        QCOMPARE(opened.last()->device, QByteArray("usb-mic"));
        QVERIFY(feeds(0));

        // WHEN a headset becomes the default mid-take THEN the take goes on from the headset
        QPointer<PushedInput> usb = opened.last();
        const qint64 before = recorder.audioBytesTaken();
        inputs.set({"usb-mic", "headset"}, "headset");
        QCOMPARE(opened.last()->device, QByteArray("headset"));
        QVERIFY(!usb || usb->stopped);
        QVERIFY(feeds(before));

        // WHEN the default changes while paused THEN the input moves at the resume
        recorder.pause();
        inputs.set({"usb-mic", "headset"}, "usb-mic");
        QCOMPARE(opened.last()->device, QByteArray("headset"));
        recorder.resume();
        QCOMPARE(opened.last()->device, QByteArray("usb-mic"));
        QVERIFY(feeds(recorder.audioBytesTaken()));

        // WHEN a change leaves the default as it is THEN the input stays open
        const qsizetype count = opened.size();
        inputs.set({"usb-mic"}, "usb-mic");
        QCOMPARE(opened.size(), count);
        recorder.release();
    }

    void aMissingInputFailsTheStart()
    {
        class NoInput : public AudioCapture
        {
        public:
            void start() override
            {
                throw AudioCaptureError(AudioCaptureError::Kind::NoInputDevice, "no audio input device is available");
            }
            void suspend() override {}
            void resume() override {}
            void stop() override {}
            PcmFormat format() const override { return {}; }
        };
        QTemporaryDir dir;
        FakeMeetingAudio meeting;
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        parts->recorders = [] {
            return std::make_unique<CaptureRecorder>(std::make_shared<const FfmpegRunner>(),
                                                     [] { return std::make_unique<NoInput>(); });
        };
        parts->folder = [&dir] { return dir.path(); };
        AudioService service(std::move(parts), meeting);
        try {
            awaitTask(service.startRecording());
            QFAIL("the start did not fail");
        } catch (const AudioCaptureError &error) {
            QCOMPARE(error.kind(), AudioCaptureError::Kind::NoInputDevice);
        }
        QVERIFY(!service.isRecording());
        QVERIFY(meeting.startedIn.isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRecorderTakes)
#include "tst_recorder_takes.moc"
