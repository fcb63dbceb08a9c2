#pragma once

#include "core/network/triage_timer.h"
#include "core/recording_strip/recording_state.h"
#include "core/services/app_config.h"
#include "domain/audio/chunks/chunk_record.h"
#include "domain/audio/metering/level_monitor.h"
#include "wake_lock/wake_lock.h"

#include <QByteArray>
#include <QPointer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class AlertToneService;
class AnalyticsClient;
class AudioService;
class ChunkManager;
class LocalNotifications;

// The one recording session of the app: drives the microphone through idle, recording, paused and stopping,
// counts the recorded time, polls the input level to tell speech from silence and to warn of a quiet or
// clipping microphone, pauses by itself after a long silence, and, once the recorder has bound a chunk session,
// cuts the take into chunk files at quiet moments so that a crash loses little.
//
// Lives as long as the app, behind recordingStateProvider. Its state is published through the base class, so
// views that only read the state need nothing of this class.
class RecordingNotifier : public RecordingStateNotifier
{
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kTickInterval{1};
    static constexpr std::chrono::milliseconds kLevelPollInterval{50};
    // A sample strictly above this level is speech.
    static constexpr double kSpeechThresholdDb = -60.0;
    // The silence a chunk cut waits for once the chunk is long enough.
    static constexpr std::chrono::milliseconds kCutSilence{500};
    // The warning tone sounds this long before the silence pause.
    static constexpr int kToneLeadSeconds = 5;
    static constexpr int kMinQuietAfterMs = 7000;

    // What the session works with besides the microphone; tests give fakes. Unset members take the event loop's
    // timers, the steady clock and the built-in configuration; unset services are simply not used.
    struct Seams
    {
        std::function<std::unique_ptr<TriageTimer>()> timers;
        // A clock that only moves forward, for the silence before a chunk cut.
        std::function<std::chrono::milliseconds()> steadyNow;
        // The current remote configuration, read when a value is needed.
        std::function<AppConfig()> appConfig;
        QPointer<AlertToneService> alertTone;
        WakeLock *wakeLock = nullptr;
        AnalyticsClient *analytics = nullptr;
        LocalNotifications *notifications = nullptr;
    };

    using ChunkCommitted = std::function<void(const ChunkRecord &)>;

    RecordingNotifier(AudioService &audio, Seams seams, QObject *parent = nullptr);
    ~RecordingNotifier() override;

    // From idle only. Errors of the microphone (a refused permission, a missing input) reach the caller and
    // leave the session idle.
    QCoro::Task<> startRecording();
    // From recording only; waits for a chunk cut in flight first.
    QCoro::Task<> pauseRecording();
    // From paused only.
    QCoro::Task<> resumeRecording();
    // Ends the take and answers what was recorded since the last chunk cut (empty bytes when no file was
    // written), or nothing while idle. A chunk cut in flight is committed first. Whether the microphone's stop
    // succeeds or throws, the session ends idle; its error reaches the caller.
    QCoro::Task<std::optional<QByteArray>> stopRecording();
    // Drops the take, in any status; a chunk cut in flight is committed first.
    QCoro::Task<> discardRecording();
    // Binds the take's chunk session: from now on the take is cut into its chunk files, and committed is told of
    // each. Bound until the next stop or discard; the session belongs to the caller.
    void enableChunking(ChunkManager *chunks, ChunkCommitted committed);
    // The app left the foreground (true) or came back (false). Away from the foreground the silence pause and
    // the level hints rest, chunk cuts go on.
    void setAppInBackground(bool inBackground);

    // A chunk cut is running.
    bool isCuttingChunk() const { return m_cutInProgress; }

Q_SIGNALS:
    // A chunk cut ended, committed or not.
    void chunkCutSettled();

private:
    void startTimers();
    void stopTimers();
    void onTick();
    void onLevelPoll();
    QCoro::Task<> pollLevel();
    // The chunk-cut rule for one sample; answers whether a cut should start now.
    bool chunkCutDue(bool speech);
    QCoro::Task<> triggerChunkBoundary();
    QCoro::Task<> waitForChunkCut();
    QCoro::Task<> refreshInputRoute();
    void clearCallNotice();
    void trackStart();
    AudioLevelMonitor newLevelMonitor() const;
    // Back to no recording: the wake lock let go, the chunk session unbound, the initial record.
    void endSession();
    void unbindChunking();
    AppConfig config() const;
    // The time recorded in this take so far, pauses left out.
    std::chrono::milliseconds recordedTime() const;

    QPointer<AudioService> m_audio;
    Seams m_seams;
    std::unique_ptr<TriageTimer> m_tickTimer;
    std::unique_ptr<TriageTimer> m_levelPollTimer;
    bool m_timersRunning = false;
    // The take's recorded time is measured on the steady clock, not counted in ticks: a tick that fires late
    // (a busy event loop) would otherwise leave the clock, and the saved length, behind the audio.
    std::chrono::milliseconds m_recordedBefore{0};
    std::optional<std::chrono::milliseconds> m_runningSince;
    bool m_starting = false;
    bool m_silenceAlertPlayed = false;
    AudioLevelMonitor m_levelMonitor;
    bool m_inBackground = false;
    QPointer<ChunkManager> m_chunkManager;
    bool m_chunkingEnabled = false;
    std::optional<std::chrono::milliseconds> m_silenceStartedAt;
    bool m_cutInProgress = false;
    ChunkCommitted m_onChunkCommitted;
    WakeLockHold m_wakeHold;
};

} // namespace corvella
