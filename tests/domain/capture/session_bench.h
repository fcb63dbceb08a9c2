#pragma once

// A recording session over the app's recorder service, its microphone a script of levels in fake time.

#include "audio/audio_capture.h"
#include "core/local_notifications/desktop_local_notifications.h"
#include "desktop_notifications/fake_desktop_notifier.h"
#include "domain/audio/alert/alert_tone_service.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/capture/recording_notifier.h"
#include "wake_lock/fake_screen_saver_inhibitor.h"
#include "wake_lock/wake_lock.h"

#include "await_task.h"
#include "fake_timers.h"
#include "recorder_test_support.h"
#include "../audio/recorder/fake_audio_service_parts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <memory>

namespace corvella::test {

using namespace std::chrono_literals;

inline constexpr double kSpeechDb = -20.0;
inline constexpr double kSilenceDb = -75.0;

// One run of the script: the microphone hears this level for this long.
struct LevelRun
{
    std::chrono::milliseconds length;
    double levelDb;
};

inline LevelRun speech(std::chrono::milliseconds length) { return {length, kSpeechDb}; }
inline LevelRun silence(std::chrono::milliseconds length) { return {length, kSilenceDb}; }

// Local notifications on a desktop that shows nothing; the ids cancelled are kept.
class SilentNotices : public DesktopLocalNotifications
{
public:
    SilentNotices() : DesktopLocalNotifications(std::make_unique<FakeDesktopNotifier>()) {}
    QCoro::Task<> cancel(int id) override
    {
        cancelled << id;
        co_return;
    }
    QList<int> cancelled;
};

class CountingTone : public AlertToneService
{
public:
    explicit CountingTone(FakeTimers &clock) : m_clock(clock) {}
    void play() override { playedAt << m_clock.now(); }
    QList<std::chrono::milliseconds> playedAt;

private:
    FakeTimers &m_clock;
};

struct Bench;

// The microphone: levels from the script at the fake time, a part file that grows while it records, events
// noted in order.
class ScriptedRecorder : public MicRecorder
{
public:
    explicit ScriptedRecorder(Bench &bench) : m_bench(bench) {}
    QCoro::Task<bool> hasPermission(bool prompt) override;
    void start(const RecorderConfig &, const QString &path) override;
    void stop() override;
    void pause() override;
    void resume() override;
    double takeLevelDbfs() override;
    qint64 audioBytesTaken() const override { return m_taken; }
    void release() override;
    void finishStop();

private:
    Bench &m_bench;
    QString m_path;
    qint64 m_taken = 0;
};

struct Bench
{
    QTemporaryDir dir;
    FakeTimers clock;
    FakeMeetingAudio meeting;
    SilentNotices notices;
    CountingTone tone{clock};
    FakeScreenSaverInhibitor *screen = nullptr;
    std::unique_ptr<WakeLock> wakeLock;
    AppConfig config = AppConfig::defaults();

    QList<LevelRun> script;
    bool micAllowed = true;
    // The start (counted from 0) that throws, and the parts (counted from 0) whose bytes are too few to keep.
    int failingStart = -1;
    // Whether that start finds no input device at all, rather than one it cannot open.
    bool noInputDevice = false;
    QSet<int> emptyParts;
    // A stop waits for finishStop() instead of completing at once.
    bool holdStops = false;
    ScriptedRecorder *heldRecorder = nullptr;
    // No more audio reaches the encoder (a stalled input).
    bool stalled = false;
    // How far the steady clock has run ahead of the timers: a busy event loop whose timers fire late.
    std::chrono::milliseconds timersLateBy{0};

    int starts = 0;
    int parts = 0;
    bool running = false;
    QStringList events;
    // When the microphone was asked to stop: each chunk cut, then the final stop.
    QList<std::chrono::milliseconds> stopsAt;

    std::unique_ptr<AudioService> audio;
    std::unique_ptr<ChunkManager> chunks;
    std::unique_ptr<RecordingNotifier> session;

    Bench()
    {
        auto fakeScreen = std::make_unique<FakeScreenSaverInhibitor>();
        screen = fakeScreen.get();
        wakeLock = std::make_unique<WakeLock>(std::move(fakeScreen));
    }

    void make()
    {
        auto parts = std::make_unique<test::FakeAudioServiceParts>();
        parts->recorders = [this] { return std::make_unique<ScriptedRecorder>(*this); };
        parts->config = [this] { return config; };
        parts->folder = [this] { return dir.path(); };
        parts->timers = clock.factory();
        audio = std::make_unique<AudioService>(std::move(parts), meeting);
        RecordingNotifier::Seams sessionSeams;
        sessionSeams.timers = clock.factory();
        sessionSeams.steadyNow = [this] { return clock.now() + timersLateBy; };
        sessionSeams.appConfig = [this] { return config; };
        sessionSeams.alertTone = &tone;
        sessionSeams.wakeLock = wakeLock.get();
        sessionSeams.notifications = &notices;
        session = std::make_unique<RecordingNotifier>(*audio, std::move(sessionSeams));
    }

    double levelNow() const
    {
        std::chrono::milliseconds end{0};
        for (const LevelRun &run : script) {
            end += run.length;
            if (clock.now() < end) {
                return run.levelDb;
            }
        }
        return script.isEmpty() ? kSilenceDb : script.last().levelDb;
    }

    // Binds a chunk session whose clock is the fake time, as the recorder panel does after the start.
    void enableChunking()
    {
        ChunkSessionEnvironment environment;
        environment.temporaryFolder = [this] { return dir.path(); };
        environment.chunkDurationSeconds = [this] { return config.chunkDurationSeconds; };
        environment.steadyNow = [this] { return clock.now(); };
        environment.wallClockMs = [] { return qint64(1'767'000'000'000); };
        chunks = std::make_unique<ChunkManager>(environment);
        awaitTask(chunks->startSession());
        session->enableChunking(chunks.get(), [this](const ChunkRecord &record) {
            events << QStringLiteral("committed %1").arg(record.index);
        });
    }

    // Moves fake time on in poll steps, letting the chunk session's disk thread finish what a cut asked of it.
    void runFor(std::chrono::milliseconds span)
    {
        const auto until = clock.now() + span;
        while (clock.now() < until) {
            clock.advance(50ms);
            settle();
        }
    }

    // A cut's commit runs on the chunk session's disk thread, in real time: it is given a moment to land before
    // fake time moves on. (A cut reading its part waits on fake time instead; that moment is then lost.)
    void settle()
    {
        QCoreApplication::processEvents();
        for (int i = 0; i < 50 && session && session->isCuttingChunk(); ++i) {
            QThread::msleep(2);
            QCoreApplication::processEvents();
        }
    }

    // Runs a task of the session to its end, moving fake time on while it waits. The session's own threads (the
    // chunk cutter, the database worker) run in real time: on a busy machine they can need more of it than 2000
    // quick steps take, so the steps after those give each a millisecond, for up to 30 seconds.
    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        auto running = launch(std::move(task));
        const QDeadlineTimer deadline(30s);
        for (int i = 0; !running->done && (i < 2000 || !deadline.hasExpired()); ++i) {
            if (i >= 2000) {
                QThread::msleep(1);
            }
            clock.advance(10ms);
            settle();
        }
        if (!running->done) {
            throw std::runtime_error("the session's task did not finish");
        }
        if (running->error) {
            std::rethrow_exception(running->error);
        }
        if constexpr (!std::is_void_v<T>) {
            return std::move(*running->value);
        }
    }
};

inline QCoro::Task<bool> ScriptedRecorder::hasPermission(bool)
{
    co_return m_bench.micAllowed;
}

inline void ScriptedRecorder::start(const RecorderConfig &, const QString &path)
{
    if (m_bench.starts++ == m_bench.failingStart) {
        if (m_bench.noInputDevice) {
            throw AudioCaptureError(AudioCaptureError::Kind::NoInputDevice, "no audio input device is available");
        }
        throw std::runtime_error("the input went away");
    }
    m_path = path;
    m_taken = 0;
    m_bench.running = true;
    m_bench.events << QStringLiteral("start");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(256, 'a'));
}

inline void ScriptedRecorder::stop()
{
    m_bench.running = false;
    m_bench.events << QStringLiteral("stop");
    m_bench.stopsAt << m_bench.clock.now();
    if (m_bench.holdStops) {
        m_bench.heldRecorder = this;
        return;
    }
    finishStop();
}

inline void ScriptedRecorder::finishStop()
{
    // Enough bytes to keep, unless this part is meant to come back empty.
    if (m_path.isEmpty()) {
        Q_EMIT stopped(QString());
        return;
    }
    const int part = m_bench.parts++;
    QFile file(m_path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(m_bench.emptyParts.contains(part) ? 100 : 4096, 'p'));
    file.close();
    Q_EMIT stopped(m_path);
}

inline void ScriptedRecorder::pause()
{
    m_bench.events << QStringLiteral("pause");
}

inline void ScriptedRecorder::resume()
{
    m_bench.events << QStringLiteral("resume");
}

inline double ScriptedRecorder::takeLevelDbfs()
{
    if (m_bench.running && !m_bench.stalled) {
        m_taken += 1600;
        QFile file(m_path);
        if (file.open(QIODevice::Append)) {
            file.write(QByteArray(16, 'a'));
        }
    }
    return m_bench.levelNow();
}

inline void ScriptedRecorder::release()
{
    m_bench.running = false;
    m_bench.events << QStringLiteral("release");
}

} // namespace corvella::test
