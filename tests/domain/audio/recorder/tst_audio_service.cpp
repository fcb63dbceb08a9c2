/*
 * Drives AudioService through starts, stops, chunk cuts, pauses and stalls with a fake recorder, a
 * fake meeting capture, fake timers and a fixed clock. A World holds what the fakes answer and
 * what they were asked; its make builds the service, and a test sets the answers before the call
 * they affect. Service calls are coroutines: finish moves fake time on until one ends, while
 * launch leaves it waiting so a test can check the exact moment. The audio files are real and lie
 * in a temporary folder that goes with the World.
 */
#include "domain/audio/recorder/audio_service.h"

#include "fake_timers.h"
#include "recorder_test_support.h"
#include "fake_audio_service_parts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

struct World;

// A recorder that writes a small file per start and stops as the world says.
class FakeRecorder : public MicRecorder
{
public:
    FakeRecorder(World &world, int number)
        : m_world(world)
        , m_number(number)
    {
    }
    QCoro::Task<bool> hasPermission(bool prompt) override;
    void start(const RecorderConfig &config, const QString &path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    double takeLevelDbfs() override;
    qint64 audioBytesTaken() const override;
    void release() override;

    int number() const { return m_number; }

private:
    World &m_world;
    int m_number;
    QString m_path;
};

// The state the fakes of one test share: the answers they give and the record of what the service
// asked. The parts' lambdas and the recorders keep its address, so it must stay in place once make
// has run.
struct World
{
    enum class StopAnswer { Path, NoPath, Never };

    QTemporaryDir dir;
    FakeTimers timers;
    FakeMeetingAudio meeting;
    // Moving the fake timers does not touch this clock. Part names are built from it, which makes
    // them predictable.
    qint64 now = 1'700'000'000'000;
    AppConfig config = AppConfig::defaults();
    bool tabletop = false;

    bool grantWithoutPrompt = true;
    bool grantWithPrompt = true;
    QList<bool> permissionAsks;
    int recordersMade = 0;
    QList<int> released;
    // Paths of the starts that succeeded, in order. Its size numbers the parts and decides when
    // failingStart applies; configs and startedBy grow in step with it.
    QStringList started;
    QList<RecorderConfig> configs;
    QList<int> startedBy;
    // The start (counted from 0) from which starting throws.
    int failingStart = -1;
    StopAnswer stopAnswer = StopAnswer::Path;
    int pauses = 0;
    int resumes = 0;
    int levelReads = 0;
    // The audio the running recorder's encoder has taken in.
    qint64 taken = 0;

    // Declared last so that it is destroyed first, while the folder, timers and fake meeting it
    // works with still exist.
    std::unique_ptr<AudioService> service;

    AudioService &make()
    {
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        // Recorders are numbered from 0 in the order they are made, so a replacement for the first
        // one is 1.
        parts->recorders = [this] { return std::make_unique<FakeRecorder>(*this, recordersMade++); };
        parts->config = [this] { return config; };
        parts->folder = [this] { return dir.path(); };
        parts->timers = timers.factory();
        parts->clock = [this] { return now; };
        parts->tabletop = [this] { return tabletop; };
        service = std::make_unique<AudioService>(std::move(parts), meeting);
        return *service;
    }

    // Runs a task of the service to its end, moving fake time on in steps while it waits.
    template<typename T>
    std::shared_ptr<Running<T>> finish(QCoro::Task<T> task, std::chrono::milliseconds step = 50ms, int steps = 200)
    {
        // The task runs to its first wait inside launch, so one that needs no waiting is done here
        // and moves no fake time.
        auto running = launch(std::move(task));
        // The defaults give up after 200 steps of 50 ms, ten seconds of fake time and so beyond
        // the five-second limit on a stop. A task still waiting then comes back with done false
        // and no value.
        for (int i = 0; i < steps && !running->done; ++i) {
            timers.advance(step);
            QCoreApplication::processEvents();
        }
        return running;
    }

    // Throws a failed start on to the test, so tests that expect the failure call finish
    // themselves.
    void start(bool forMicCheck = false)
    {
        auto running = finish(service->startRecording(forMicCheck));
        if (running->error) {
            std::rethrow_exception(running->error);
        }
    }

    QByteArray contents(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

QCoro::Task<bool> FakeRecorder::hasPermission(bool prompt)
{
    m_world.permissionAsks << prompt;
    co_return prompt ? m_world.grantWithPrompt : m_world.grantWithoutPrompt;
}

void FakeRecorder::start(const RecorderConfig &config, const QString &path)
{
    // Throws before anything is logged, so started counts successes only. With failingStart 1 the
    // first start passes (0 >= 1 is false) and the second throws (1 >= 1); later ones throw too,
    // because the count stays at 1.
    if (m_world.failingStart >= 0 && m_world.started.size() >= m_world.failingStart) {
        throw std::runtime_error("the input went away");
    }
    m_path = path;
    m_world.started << path;
    m_world.configs << config;
    m_world.startedBy << m_number;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The path is already in started, hence the minus one: the first file holds "part 0", the
        // second "part 1".
        file.write("part " + QByteArray::number(m_world.started.size() - 1));
    }
}

void FakeRecorder::stop()
{
    // The signal goes out before stop returns, so a listener connected after the call would miss
    // it.
    switch (m_world.stopAnswer) {
    case World::StopAnswer::Path:
        Q_EMIT stopped(m_path);
        break;
    case World::StopAnswer::NoPath:
        Q_EMIT stopped(QString());
        break;
    case World::StopAnswer::Never:
        break;
    }
}

void FakeRecorder::pause()
{
    ++m_world.pauses;
}

void FakeRecorder::resume()
{
    ++m_world.resumes;
}

double FakeRecorder::takeLevelDbfs()
{
    ++m_world.levelReads;
    return -20;
}

qint64 FakeRecorder::audioBytesTaken() const
{
    // The watchdog's measure, set by the test and independent of the file's size.
    return m_world.taken;
}

void FakeRecorder::release()
{
    m_world.released << m_number;
}

} // namespace

class TestAudioService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTakeStartsOnceAndGivesItsBytesBack()
    {
        World world;
        AudioService &service = world.make();
        // GIVEN a running take
        world.start();
        QVERIFY(service.isRecording());
        QVERIFY(!service.isPaused());
        // The name is rec_ plus the fixed clock's milliseconds, in the folder the parts gave.
        const QString path = world.dir.filePath(QStringLiteral("rec_1700000000000.m4a"));
        QCOMPARE(service.currentPath(), std::optional<QString>(path));
        QCOMPARE(world.meeting.startedIn, QStringList{world.dir.path()});

        // WHEN it is started again, nothing changes
        world.start();
        QCOMPARE(world.started, QStringList{path});
        QCOMPARE(world.meeting.startedIn.size(), 1);

        // THEN stopping answers the file's bytes and removes the file
        auto stopped = world.finish(service.stopRecording());
        QVERIFY(stopped->done);
        QCOMPARE(*stopped->value, QByteArray("part 0"));
        QVERIFY(!service.isRecording());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(world.meeting.stops, 1);
    }

    // The silent ask comes first and the prompt follows only a refusal: a granted microphone is
    // asked for once, with false, a refused one with false and then true.
    void permission_data()
    {
        QTest::addColumn<bool>("withoutPrompt");
        QTest::addColumn<bool>("withPrompt");
        QTest::addColumn<QList<bool>>("asks");
        QTest::addColumn<bool>("starts");
        QTest::newRow("granted") << true << true << QList<bool>{false} << true;
        QTest::newRow("granted after the prompt") << false << true << QList<bool>{false, true} << true;
        QTest::newRow("refused") << false << false << QList<bool>{false, true} << false;
    }
    void permission()
    {
        QFETCH(bool, withoutPrompt);
        QFETCH(bool, withPrompt);
        QFETCH(QList<bool>, asks);
        QFETCH(bool, starts);
        World world;
        world.grantWithoutPrompt = withoutPrompt;
        world.grantWithPrompt = withPrompt;
        AudioService &service = world.make();
        auto running = world.finish(service.startRecording());
        QVERIFY(running->done);
        QCOMPARE(world.permissionAsks, asks);
        QCOMPARE(service.isRecording(), starts);
        QCOMPARE(world.started.size(), starts ? 1 : 0);
        if (!starts) {
            // An exception_ptr can be rethrown repeatedly: here to check the type, below to read
            // the message and the flag.
            QVERIFY_THROWS_EXCEPTION(MicPermissionDeniedException, std::rethrow_exception(running->error));
            try {
                std::rethrow_exception(running->error);
            } catch (const MicPermissionDeniedException &error) {
                QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("Microphone permission denied"));
                QVERIFY(!error.permanentlyDenied());
            }
        }
    }

    // With failingStart 0 the very first start throws. The meeting capture must not have begun by
    // then, or it would run on without a take to stop it.
    void aFailedStartLeavesTheServiceIdle()
    {
        World world;
        world.failingStart = 0;
        AudioService &service = world.make();
        auto running = world.finish(service.startRecording());
        QVERIFY(running->error);
        QVERIFY(!service.isRecording());
        QVERIFY(world.meeting.startedIn.isEmpty());
    }

    // The stop does not depend on how the take began: the meeting capture is asked to stop
    // although the check never started it, and with no answer set there is nothing to mix.
    void aMicCheckStartsNoMeetingCaptureButItsStopAsks()
    {
        World world;
        AudioService &service = world.make();
        world.start(true);
        QVERIFY(world.meeting.startedIn.isEmpty());
        world.finish(service.stopRecording());
        QCOMPARE(world.meeting.stops, 1);
    }

    // Voice processing is expected only with both switches off; either one turns off gain control,
    // echo cancellation and noise suppression together. Bit rate, sample rate and channels stay
    // the same in all rows.
    void theRecordingConfigurationFollowsTheSwitches_data()
    {
        QTest::addColumn<bool>("unprocessed");
        QTest::addColumn<bool>("tabletop");
        QTest::addColumn<bool>("processing");
        QTest::newRow("close speaker") << false << false << true;
        QTest::newRow("tabletop") << false << true << false;
        QTest::newRow("unprocessed source") << true << false << false;
        QTest::newRow("both") << true << true << false;
    }
    void theRecordingConfigurationFollowsTheSwitches()
    {
        QFETCH(bool, unprocessed);
        QFETCH(bool, tabletop);
        QFETCH(bool, processing);
        World world;
        world.config.androidAudioSourceUnprocessed = unprocessed;
        world.tabletop = tabletop;
        AudioService &service = world.make();
        world.start();
        // the tabletop setting read at the start also holds for the restart
        world.tabletop = !tabletop;
        // Yields the second configuration. Were the flipped setting read again, the second part
        // would lose processing in the close speaker row and gain it in the tabletop row; the
        // other two rows stay off either way.
        world.finish(service.stopAndRestart());
        QCOMPARE(world.configs.size(), 2);
        for (const RecorderConfig &config : world.configs) {
            QCOMPARE(config.autoGainControl, processing);
            QCOMPARE(config.echoCancellation, processing);
            QCOMPARE(config.noiseSuppression, processing);
            QCOMPARE(config.bitRate, 64000);
            QCOMPARE(config.sampleRate, 32000);
            QCOMPARE(config.channels, 1);
        }
    }

    // When the recorder reports an empty path, the service falls back on the path it chose at the
    // start. If no file is there, the answer is empty bytes and not an error.
    void aStopWithoutAPathUsesTheCurrentFile_data()
    {
        QTest::addColumn<bool>("fileLeft");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("file written") << true << QByteArray("part 0");
        QTest::newRow("no file") << false << QByteArray();
    }
    void aStopWithoutAPathUsesTheCurrentFile()
    {
        QFETCH(bool, fileLeft);
        QFETCH(QByteArray, bytes);
        World world;
        world.stopAnswer = World::StopAnswer::NoPath;
        AudioService &service = world.make();
        world.start();
        if (!fileLeft) {
            QFile::remove(*service.currentPath());
        }
        auto stopped = world.finish(service.stopRecording());
        QCOMPARE(*stopped->value, bytes);
    }

    void aFinishedFileIsReadOnceItsLengthSettles()
    {
        World world;
        AudioService &service = world.make();
        world.start();
        // GIVEN a file that has settled: read after one wait
        auto settled = launch(service.stopRecording());
        QVERIFY(!settled->done);
        // The read comes after a single 50 ms wait: nothing at 49 ms, the bytes at 50 ms. finish
        // would run past these moments, hence launch.
        world.timers.advance(49ms);
        QVERIFY(!settled->done);
        world.timers.advance(1ms);
        QVERIFY(settled->done);

        // GIVEN a file that keeps growing: read after twelve length reads, whatever it holds then
        world.start();
        const QString path = *service.currentPath();
        auto growing = launch(service.stopRecording());
        // The file grows during each wait and so never looks settled; the limit on length reads is
        // what ends the waiting, right after the last one.
        for (int wait = 1; wait <= AudioService::kSettleReads; ++wait) {
            QVERIFY2(!growing->done, qPrintable(QString::number(wait)));
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write("+");
            file.close();
            world.timers.advance(50ms);
        }
        QVERIFY(growing->done);
        // This is the World's second start, hence "part 1", followed by one plus sign per wait,
        // the last included.
        QCOMPARE(*growing->value, QByteArray("part 1") + QByteArray(AudioService::kSettleReads, '+'));
    }

    // A stall takes two ticks in a row without growth. In 1000 1000 2000 2000 2000, tick 2 is
    // idle, tick 3 grows and clears the count, and ticks 4 and 5 are idle, so 5 is expected. A
    // stallAtTick of 0 means no stall.
    void theWatchdogDeclaresAStall_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("stallAtTick");
        const auto steps = [](const char *text) { return QString::fromLatin1(text).split(u' '); };
        QTest::newRow("three equal counts") << steps("1000 1000 1000") << 3;
        QTest::newRow("growth resets the count") << steps("1000 1000 2000 2000 2000") << 5;
        QTest::newRow("a count that fell did not grow") << steps("1000 500 500") << 3;
        QTest::newRow("steady growth") << steps("1000 2000 3000 4000") << 0;
        QTest::newRow("no tick counts while paused") << steps("1000 pause 1000 1000 1000 1000") << 0;
        // Tick 3 falls in the pause and is not judged. Tick 4 sets the count anew after the
        // resume, and ticks 5 and 6 are idle, giving 6; had idle tick 2 still counted, the stall
        // would come at tick 4.
        QTest::newRow("resume starts the count again") << steps("1000 1000 pause 1000 resume 1000 1000 1000") << 6;
    }
    // Each number is the audio the encoder has taken in by the next tick.
    void theWatchdogDeclaresAStall()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, stallAtTick);
        World world;
        AudioService &service = world.make();
        QSignalSpy stalls(&service, &AudioService::captureStallDetected);
        world.start();
        int tick = 0;
        int declaredAt = 0;
        for (const QString &step : steps) {
            if (step == u"pause") {
                world.finish(service.pauseRecording());
                continue;
            }
            if (step == u"resume") {
                world.finish(service.resumeRecording());
                continue;
            }
            world.taken = step.toLongLong();
            // A number after pause still moves time and raises tick, so the expected ticks include
            // paused ones; the words pause and resume do not count.
            world.timers.advance(AudioService::kWatchdogInterval);
            ++tick;
            if (!stalls.isEmpty() && declaredAt == 0) {
                declaredAt = tick;
            }
        }
        QCOMPARE(declaredAt, stallAtTick);
        QCOMPARE(stalls.size(), stallAtTick > 0 ? 1 : 0);
        QCOMPARE(service.captureStalled(), stallAtTick > 0);
    }

    // The stall check has to go by the audio the encoder took in. The file may stay at its header,
    // or be missing, while sound still arrives.
    void aFileThatDoesNotGrowIsNoStallWhileAudioFlows_data()
    {
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("the file stays at its header") << false;
        QTest::newRow("the file is not there") << true;
    }
    void aFileThatDoesNotGrowIsNoStallWhileAudioFlows()
    {
        QFETCH(bool, fileGone);
        World world;
        AudioService &service = world.make();
        QSignalSpy stalls(&service, &AudioService::captureStallDetected);
        world.start();
        const QString path = *service.currentPath();
        // GIVEN an encoder that buffers what it encodes: its file holds the 44 bytes of the header only
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(44));
        file.close();
        if (fileGone) {
            QVERIFY(QFile::remove(path));
        }
        // WHEN audio keeps reaching the encoder for a minute THEN no stall is declared
        for (int tick = 1; tick <= 8; ++tick) {
            // The amount does not matter here, only that each tick sees a larger count than the
            // one before.
            world.taken += 64000 * 8;
            world.timers.advance(AudioService::kWatchdogInterval);
        }
        QVERIFY(stalls.isEmpty());
        // WHEN the source stalls THEN the second tick without new audio declares it
        world.timers.advance(AudioService::kWatchdogInterval);
        QVERIFY(stalls.isEmpty());
        // Tick 8 still saw growth, so tick 9 was the first idle one and this, tick 10, is the
        // second.
        world.timers.advance(AudioService::kWatchdogInterval);
        QCOMPARE(stalls.size(), 1);
        QVERIFY(service.captureStalled());
    }

    void aStallIsDeclaredOncePerWatchdogRun()
    {
        World world;
        AudioService &service = world.make();
        QSignalSpy stalls(&service, &AudioService::captureStallDetected);
        world.start();
        // taken stays at 0, so the stall comes early in these six ticks and the rest must stay
        // silent.
        world.timers.advance(AudioService::kWatchdogInterval * 6);
        QCOMPARE(stalls.size(), 1);
        // a chunk cut starts the watchdog again
        world.finish(service.stopAndRestart());
        // The new run clears the flag; with still no audio, the three ticks below suffice for a
        // second stall.
        QVERIFY(!service.captureStalled());
        world.timers.advance(AudioService::kWatchdogInterval * 3);
        QCOMPARE(stalls.size(), 2);
    }

    void levelsArePolledEvery50msWhileATakeRuns()
    {
        World world;
        AudioService &service = world.make();
        QSignalSpy levels(&service, &AudioService::amplitudeSampled);
        world.start();
        // One poll per 50 ms gives 20 samples in 1000 ms; the 500 ms of pause below add 10 more.
        world.timers.advance(1000ms);
        QCOMPARE(levels.size(), 20);
        QCOMPARE(levels.first().first().toDouble(), -20.0);
        // paused takes are polled too
        world.finish(service.pauseRecording());
        world.timers.advance(500ms);
        QCOMPARE(levels.size(), 30);
        world.finish(service.stopRecording());
        // Taken once the stop has ended, because finish moves fake time while the stop waits for
        // the file to settle.
        const qsizetype atStop = levels.size();
        world.timers.advance(1000ms);
        QCOMPARE(levels.size(), atStop);
    }

    // The recorder's peak resets when read, so a reader asking between polls must not take it from the poll.
    void aReaderBetweenPollsGetsThePollsReadingWithoutTakingThePeak()
    {
        World world;
        AudioService &service = world.make();
        world.start();
        // GIVEN a take whose poll has read the level once
        world.timers.advance(50ms);
        const int readsByThePoll = world.levelReads;
        QCOMPARE(readsByThePoll, 1);

        // WHEN another reader asks twice before the next poll
        QCOMPARE(*world.finish(service.getAmplitude())->value, -20.0);
        // Both asks end without moving fake time, so no poll falls between them to raise the
        // count.
        QCOMPARE(*world.finish(service.getAmplitude())->value, -20.0);

        // THEN it got the poll's reading and the recorder's peak was left for the poll
        QCOMPARE(world.levelReads, readsByThePoll);
        world.timers.advance(50ms);
        QCOMPARE(world.levelReads, readsByThePoll + 1);
    }

    // A pause that reached one side only would leave two recordings of different length to mix.
    void pauseAndResumeReachTheRecorderAndTheMeetingCapture()
    {
        World world;
        AudioService &service = world.make();
        world.start();
        world.finish(service.pauseRecording());
        QVERIFY(service.isPaused());
        QCOMPARE(world.pauses, 1);
        QCOMPARE(world.meeting.pauses, 1);
        world.finish(service.resumeRecording());
        QVERIFY(!service.isPaused());
        QCOMPARE(world.resumes, 1);
        QCOMPARE(world.meeting.resumes, 1);
    }

    void aStopThatHangsTimesOutAfterFiveSeconds()
    {
        World world;
        world.stopAnswer = World::StopAnswer::Never;
        LogCapture log;
        AudioService &service = world.make();
        world.start();
        const QString path = *service.currentPath();

        // WHEN the recorder never reports its stop
        auto stopped = launch(service.stopRecording());
        // The recorder's signal never comes, so the service's own timer has to end the wait, at
        // 5000 ms and not before.
        world.timers.advance(4999ms);
        QVERIFY(!stopped->done);
        world.timers.advance(1ms);
        // After the timeout the file still gets its 50 ms settling wait before it is read.
        world.timers.advance(50ms);

        // THEN the file as written is used, and the stuck recorder is replaced and released
        QVERIFY(stopped->done);
        QCOMPARE(*stopped->value, QByteArray("part 0"));
        QVERIFY(log.contains(QStringLiteral("[AudioService] microphone stop timed out — keeping the file as written")));
        // Recorder 0 hung, so recorder 1 is made in its place during the stop, before another take
        // needs it.
        QCOMPARE(world.recordersMade, 2);
        QVERIFY(world.released.contains(0));
        QVERIFY(!QFile::exists(path));

        // AND the next take uses the fresh recorder
        world.stopAnswer = World::StopAnswer::Path;
        world.start();
        QCOMPARE(world.startedBy.last(), 1);
    }

    void aChunkCutStartsTheNextPartAtOnce()
    {
        World world;
        AudioService &service = world.make();
        // Begun as a mic check, so this start leaves the meeting capture alone and the single
        // entry checked below comes from the cut.
        world.start(true);
        const QString first = *service.currentPath();
        // WHEN the cut happens within the same millisecond as the start
        auto cut = world.finish(service.stopAndRestart());
        QCOMPARE(*cut->value, QByteArray("part 0"));
        // THEN the next part has a name of its own and the meeting capture starts, even after a mic check
        QCOMPARE(world.started.size(), 2);
        // The clock still reads 1700000000000, a name the first part has taken, so the second
        // moves on to the next millisecond. With a shared name, removing the finished part would
        // delete the file being recorded.
        QVERIFY(world.started.at(1) != first);
        QCOMPARE(QFileInfo(world.started.at(1)).fileName(), QStringLiteral("rec_1700000000001.m4a"));
        QCOMPARE(world.meeting.startedIn.size(), 1);
        QVERIFY(service.isRecording());
        QVERIFY(!QFile::exists(first));
    }

    // failingStart 1 lets the take start and makes the restart throw. A plain exception would lose
    // the finished audio, so RecorderRestartError carries its bytes along with the original
    // exception as the cause.
    void aFailedRestartKeepsTheFinishedPart()
    {
        World world;
        world.failingStart = 1;
        AudioService &service = world.make();
        world.start();
        auto cut = world.finish(service.stopAndRestart());
        QVERIFY(cut->done);
        QVERIFY(cut->error);
        try {
            std::rethrow_exception(cut->error);
        } catch (const RecorderRestartError &error) {
            QCOMPARE(error.finishedPart(), QByteArray("part 0"));
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(error.cause()));
        } catch (...) {
            QFAIL("not a RecorderRestartError");
        }
        QVERIFY(!service.isRecording());
        QSignalSpy stalls(&service, &AudioService::captureStallDetected);
        // Four idle ticks would declare a stall if the watchdog still ran, so silence shows that
        // it ended with the take.
        world.timers.advance(AudioService::kWatchdogInterval * 4);
        QVERIFY(stalls.isEmpty());
    }

    // The mix is asked for in both rows. With mixedPath set, the service reads the file at that
    // path; with it empty, the fake answers the microphone's own path and the bytes stay "part 0".
    void meetingAudioIsMixedIntoTheFinishedPart_data()
    {
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("mixed") << true << QByteArray("mic and meeting");
        QTest::newRow("nothing mixed") << false << QByteArray("part 0");
    }
    void meetingAudioIsMixedIntoTheFinishedPart()
    {
        QFETCH(bool, mixed);
        QFETCH(QByteArray, bytes);
        World world;
        AudioService &service = world.make();
        world.start();
        const QString mic = *service.currentPath();
        const QString meetingFile = world.dir.filePath(QStringLiteral("meeting_1.caf"));
        world.meeting.answer = MeetingCapture{120, meetingFile};
        if (mixed) {
            // The fake mixes nothing itself, so the test writes the mixed file before the stop.
            world.meeting.mixedPath = mic + QStringLiteral(".mixed.m4a");
            QFile file(world.meeting.mixedPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mic and meeting");
        }
        auto stopped = world.finish(service.stopRecording());
        QCOMPARE(*stopped->value, bytes);
        QCOMPARE(world.meeting.mixedFrom, QStringList{mic + QStringLiteral(" + ") + meetingFile});
        // The microphone's part and the mix must both be gone after the stop; in the unmixed row
        // the mix never existed.
        QVERIFY(!QFile::exists(mic));
        QVERIFY(!QFile::exists(mic + QStringLiteral(".mixed.m4a")));
    }

    // The route can be asked for without a running take, and the answer is a value of kind
    // unknown, not an error.
    void theInputRouteIsUnknown()
    {
        World world;
        AudioService &service = world.make();
        auto route = world.finish(service.inputRoute());
        QCOMPARE(route->value->kind, InputRouteKind::unknown);
    }

    // The expected heights fit (dbfs + 50) / 40 held within 0 and 1: -30 gives 20 / 40 = 0.5, -60
    // and -160 fall below the range and give 0, and 0 lies above it and gives 1.
    void normalizeAmplitudeForWaveform_data()
    {
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<double>("height");
        QTest::newRow("-60") << -60.0 << 0.0;
        QTest::newRow("-50") << -50.0 << 0.0;
        QTest::newRow("-30") << -30.0 << 0.5;
        QTest::newRow("-10") << -10.0 << 1.0;
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("silence floor") << -160.0 << 0.0;
    }
    void normalizeAmplitudeForWaveform()
    {
        QFETCH(double, dbfs);
        QFETCH(double, height);
        // The namespace is needed because this slot has the same name and hides the free function.
        QCOMPARE(corvella::normalizeAmplitudeForWaveform(dbfs), height);
    }
};

// Sets up a QCoreApplication without a GUI, which processEvents in finish relies on. The moc
// include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAudioService)
#include "tst_audio_service.moc"
