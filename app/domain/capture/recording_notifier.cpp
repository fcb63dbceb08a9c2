/*
 * Runs one recording from start through pauses to stop or discard, and publishes its progress as a
 * RecordingState. Two self-rearming timers drive it: the tick derives the elapsed time from a
 * steady clock, and the level poll feeds the hints, the silence pause and the decision to cut the
 * take into chunks. A cut restarts the microphone, so pause, stop and discard first wait for one
 * in flight. The notifier can be destroyed during a wait, which is why coroutines hold a QPointer
 * to it and test that before touching members again.
 */
#include "domain/capture/recording_notifier.h"

#include "analytics/analytics_client.h"
#include "core/errors/error_helpers.h"
#include "coro/next_emission.h"
#include "domain/audio/alert/alert_tone_service.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/metering/capture_integrity.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/capture/recording_call_notice.h"
#include "logging/log.h"

#include <algorithm>

namespace corvella {

namespace {

const QString logTag = QStringLiteral("Recording");

// The name is taken by value: nobody awaits this coroutine, so its frame has to own the text after
// the caller has returned.
QCoro::Task<> sendEvent(AnalyticsClient *analytics, QString name)
{
    try {
        co_await analytics->logEvent(name, {});
    } catch (...) {
        logLine(QStringLiteral("Analytics"), name + QStringLiteral(": ") + safeErrorText(std::current_exception()));
    }
}

// Stops a take that is being dropped; nobody waits for it, so its failure is only logged.
QCoro::Task<> stopDroppedTake(QPointer<AudioService> audio)
{
    if (!audio) {
        co_return;
    }
    try {
        co_await audio->stopRecording();
    } catch (...) {
        logLine(logTag, QStringLiteral("stopping a discarded take failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace

// Timers, clock and configuration get working defaults here, so the other methods call them
// without a test. The wake lock, analytics and alert tone may stay null and are tested where they
// are used.
RecordingNotifier::RecordingNotifier(AudioService &audio, Seams seams, QObject *parent)
    : RecordingStateNotifier(parent)
    , m_audio(&audio)
    , m_seams(std::move(seams))
    , m_levelMonitor(AudioLevelThresholds{})
{
    if (!m_seams.timers) {
        m_seams.timers = [] { return std::make_unique<QtTriageTimer>(); };
    }
    if (!m_seams.steadyNow) {
        m_seams.steadyNow = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
        };
    }
    if (!m_seams.appConfig) {
        m_seams.appConfig = [] { return AppConfig::defaults(); };
    }
    m_tickTimer = m_seams.timers();
    m_levelPollTimer = m_seams.timers();
    // Replaces the monitor from the initialiser list, which was made before the configuration was
    // sure to be callable.
    m_levelMonitor = newLevelMonitor();
    connect(&audio, &AudioService::captureStallDetected, this, [this] {
        // A stall reported outside a running or paused take is ignored, so it cannot mark an idle
        // state.
        const RecordingStatus status = state().status;
        if (status == RecordingStatus::recording || status == RecordingStatus::paused) {
            setState(state().copyWith({.captureStalled = true}));
        }
    });
}

RecordingNotifier::~RecordingNotifier()
{
    // Nothing is measured any more: the clock given may already be gone.
    m_runningSince.reset();
    stopTimers();
}

AppConfig RecordingNotifier::config() const
{
    return m_seams.appConfig();
}

AudioLevelMonitor RecordingNotifier::newLevelMonitor() const
{
    const AppConfig current = config();
    // A configured duration below kMinQuietAfterMs is raised to it.
    return AudioLevelMonitor(AudioLevelThresholds::forPlatform(current.audioLowVolumeWarningDb),
                             std::max(current.audioLowVolumeDurationMs, kMinQuietAfterMs));
}

// The status stays idle until the microphone has opened; m_starting covers that gap. A failure
// clears it, so that another start is possible, and is passed on to the caller.
QCoro::Task<> RecordingNotifier::startRecording()
{
    // A second start while the first still waits for the microphone would open a second take.
    if (state().status != RecordingStatus::idle || m_starting || !m_audio) {
        co_return;
    }
    QPointer<RecordingNotifier> self(this);
    m_starting = true;
    try {
        co_await m_audio->startRecording();
    } catch (...) {
        if (self) {
            m_starting = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    m_starting = false;
    if (m_seams.wakeLock) {
        m_wakeHold = m_seams.wakeLock->acquire(QStringLiteral("Recording"));
    }
    trackStart();
    m_levelMonitor = newLevelMonitor();
    setState(state().copyWith({.status = RecordingStatus::recording,
                               .elapsed = std::chrono::seconds(0),
                               .amplitude = 0.0,
                               .isSpeechDetected = false,
                               .silenceDuration = std::chrono::milliseconds(0),
                               .lowVolumeDetected = false,
                               .everSpeechDetected = false,
                               .amplitudeSamplingSuspended = false,
                               .captureStalled = false,
                               .tooLoudDetected = false,
                               .inputRoute = InputRouteInfo{}}));
    // Has to come before startTimers(), which works out the first tick from it.
    m_recordedBefore = std::chrono::milliseconds(0);
    startTimers();
    // Started without waiting; it cannot fail.
    refreshInputRoute();
}

void RecordingNotifier::trackStart()
{
    if (m_seams.analytics) {
        // Started without waiting; it logs its own failure.
        sendEvent(m_seams.analytics, QStringLiteral("recording_started"));
    }
}

QCoro::Task<> RecordingNotifier::pauseRecording()
{
    if (state().status != RecordingStatus::recording || !m_audio) {
        co_return;
    }
    QPointer<RecordingNotifier> self(this);
    // A cut in flight restarts the microphone when it ends; pausing before that would be undone by it.
    co_await waitForChunkCut();
    // Tested again because a stop or discard may have changed the status during the wait.
    if (!self || state().status != RecordingStatus::recording || !m_audio) {
        co_return;
    }
    co_await m_audio->pauseRecording();
    if (!self) {
        co_return;
    }
    // Reached only once the recorder has paused. If that throws, the timers keep running and the
    // status stays recording, in step with each other.
    stopTimers();
    if (m_chunkManager) {
        m_chunkManager->onPause();
    }
    m_wakeHold.release();
    setState(state().copyWith({.status = RecordingStatus::paused}));
}

QCoro::Task<> RecordingNotifier::resumeRecording()
{
    if (state().status != RecordingStatus::paused || !m_audio) {
        co_return;
    }
    QPointer<RecordingNotifier> self(this);
    co_await m_audio->resumeRecording();
    if (!self) {
        co_return;
    }
    if (m_chunkManager) {
        m_chunkManager->onResume();
    }
    if (m_seams.wakeLock && !m_wakeHold.isHeld()) {
        m_wakeHold = m_seams.wakeLock->acquire(QStringLiteral("Recording"));
    }
    startTimers();
    // The silence count restarts at 0. After a silence pause it still stands at the limit, and the
    // first silent poll would pause the take again.
    setState(state().copyWith({.status = RecordingStatus::recording,
                               .silenceDuration = std::chrono::milliseconds(0),
                               .silenceAutoPaused = false,
                               .callPaused = false}));
}

QCoro::Task<std::optional<QByteArray>> RecordingNotifier::stopRecording()
{
    if (state().status == RecordingStatus::idle || !m_audio) {
        co_return std::nullopt;
    }
    QPointer<RecordingNotifier> self(this);
    // Set before the first wait: a level poll still in flight sees it and drops its reading, and a
    // cut whose restart failed leaves the ending to this call.
    setState(state().copyWith({.status = RecordingStatus::stopping}));
    stopTimers();
    clearCallNotice();
    // The cut's part is committed to the chunk folder before the caller joins the parts, and no part starts
    // after the take has ended.
    co_await waitForChunkCut();
    if (!self) {
        co_return std::nullopt;
    }
    QByteArray bytes;
    try {
        bytes = co_await m_audio->stopRecording();
    } catch (...) {
        // The session ends even when the recorder fails, so the notifier does not stay in
        // stopping; the caller still gets the error.
        if (self) {
            endSession();
        }
        throw;
    }
    // The audio is handed over even if the notifier is gone; only its members are out of reach.
    if (!self) {
        co_return bytes;
    }
    endSession();
    co_return bytes;
}

QCoro::Task<> RecordingNotifier::discardRecording()
{
    QPointer<RecordingNotifier> self(this);
    stopTimers();
    clearCallNotice();
    // Without a cut in flight nothing here suspends, and the session has ended by the time the
    // call returns.
    if (m_cutInProgress) {
        setState(state().copyWith({.status = RecordingStatus::stopping}));
        co_await waitForChunkCut();
        if (!self) {
            co_return;
        }
    }
    // Started without waiting: the dropped take's bytes are of no use.
    stopDroppedTake(m_audio);
    endSession();
}

void RecordingNotifier::endSession()
{
    m_wakeHold.release();
    unbindChunking();
    // Published last, so that whoever reacts finds the wake hold released and chunking unbound.
    setState(RecordingState{});
}

void RecordingNotifier::unbindChunking()
{
    m_chunkingEnabled = false;
    m_chunkManager = nullptr;
    m_onChunkCommitted = nullptr;
    m_silenceStartedAt.reset();
    m_cutInProgress = false;
}

// Until this is called chunkCutDue() answers false and the take stays in one piece. endSession()
// undoes the binding, so it is needed again for the next take.
void RecordingNotifier::enableChunking(ChunkManager *chunks, ChunkCommitted committed)
{
    m_chunkManager = chunks;
    m_onChunkCommitted = std::move(committed);
    m_chunkingEnabled = true;
    m_silenceStartedAt.reset();
    m_cutInProgress = false;
}

void RecordingNotifier::setAppInBackground(bool inBackground)
{
    m_inBackground = inBackground;
    if (!inBackground || state().status != RecordingStatus::recording) {
        return;
    }
    // Background polls do not count silence or feed the hints, so both are cleared here instead of
    // standing at old values until the app returns.
    m_silenceAlertPlayed = false;
    m_levelMonitor.resetHints();
    setState(state().copyWith({.silenceDuration = std::chrono::milliseconds(0),
                               .lowVolumeDetected = false,
                               .amplitudeSamplingSuspended = true,
                               .tooLoudDetected = false}));
}

void RecordingNotifier::clearCallNotice()
{
    // Started without waiting; it logs its own failure.
    RecordingCallNotice::clear(m_seams.notifications);
}

// m_recordedBefore holds the finished stretches and m_runningSince the start of the running one:
// 12300 ms before and 2500 ms running give 14800 ms. While paused only the first part counts.
std::chrono::milliseconds RecordingNotifier::recordedTime() const
{
    return m_recordedBefore + (m_runningSince ? m_seams.steadyNow() - *m_runningSince : std::chrono::milliseconds(0));
}

void RecordingNotifier::startTimers()
{
    m_timersRunning = true;
    m_silenceAlertPlayed = false;
    m_runningSince = m_seams.steadyNow();
    // The first tick comes when the next whole second has been recorded (after a resume, the rest of the
    // second the pause cut into).
    const std::chrono::milliseconds second = kTickInterval;
    // With a one-second interval and 12300 ms recorded, the first tick comes after 700 ms.
    m_tickTimer->start(second - m_recordedBefore % second, [this] { onTick(); });
    m_levelPollTimer->start(kLevelPollInterval, [this] { onLevelPoll(); });
}

void RecordingNotifier::stopTimers()
{
    // The running stretch is added before its start is forgotten; the other way round it would be
    // lost. A second call, such as a discard after a pause, adds nothing.
    m_recordedBefore = recordedTime();
    m_runningSince.reset();
    m_timersRunning = false;
    m_tickTimer->cancel();
    m_levelPollTimer->cancel();
}

void RecordingNotifier::onTick()
{
    const std::chrono::milliseconds recorded = recordedTime();
    const std::chrono::milliseconds second = kTickInterval;
    // Armed for the next whole second of recorded time, so that a late tick does not delay the ones after it.
    m_tickTimer->start(second - recorded % second, [this] { onTick(); });
    // Cut down from the measured time, not counted up, so a late tick skips ahead and the display
    // does not fall behind.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(recorded);
    // A tick slightly early, at 4999 ms, still reads 4 and is followed by one 1 ms later.
    if (elapsed == state().elapsed)
        return;
    setState(state().copyWith({.elapsed = elapsed}));
    if (elapsed.count() % 5 == 0) {
        // Started without waiting; it cannot fail.
        refreshInputRoute();
    }
}

void RecordingNotifier::onLevelPoll()
{
    // Armed again first: the poll may stop the timers (the silence pause). Polls are not serialised, so a slow
    // level reading never delays the next.
    m_levelPollTimer->start(kLevelPollInterval, [this] { onLevelPoll(); });
    pollLevel();
}

// Takes one level reading and acts on it: first the state and hints, then the silence tone and
// pause, last the chunk cut. In the background only the amplitude and the cut remain.
QCoro::Task<> RecordingNotifier::pollLevel()
{
    if (!m_audio) {
        co_return;
    }
    QPointer<RecordingNotifier> self(this);
    const double level = co_await m_audio->getAmplitude();
    // A reading that arrives after a pause or stop is dropped.
    if (!self || state().status != RecordingStatus::recording) {
        co_return;
    }
    const bool speech = level > kSpeechThresholdDb;
    if (m_inBackground) {
        setState(state().copyWith({.amplitude = level}));
    } else {
        std::chrono::milliseconds silence{0};
        if (speech) {
            m_silenceAlertPlayed = false;
        } else {
            // Silence is counted in poll intervals, and a single reading above the threshold puts
            // it back to 0.
            silence = state().silenceDuration + kLevelPollInterval;
        }
        m_levelMonitor.add(level);
        const double levelDb = m_levelMonitor.smoothedDb().value_or(m_levelMonitor.thresholds().floorDb);
        setState(state().copyWith({.amplitude = level,
                                   .isSpeechDetected = speech,
                                   .silenceDuration = silence,
                                   .lowVolumeDetected = m_levelMonitor.isLowVolume(),
                                   .everSpeechDetected = state().everSpeechDetected || speech,
                                   .levelDb = std::optional<double>(levelDb),
                                   .tooLoudDetected = m_levelMonitor.isTooLoud()}));

        // Values are used as they come: a limit of 0 pauses at the first silent sample.
        const int limit = config().silenceAutoStopSeconds;
        // Whole seconds only: at a limit of 10, a silence of 9900 ms counts as 9 and does not
        // pause yet.
        const auto silentSeconds = std::chrono::duration_cast<std::chrono::seconds>(silence).count();
        // The flag keeps the tone to once per silence; speech and startTimers() clear it.
        if (silentSeconds >= limit - kToneLeadSeconds && !m_silenceAlertPlayed) {
            m_silenceAlertPlayed = true;
            if (m_seams.alertTone) {
                m_seams.alertTone->play();
            }
        }
        if (silentSeconds >= limit) {
            co_await pauseRecording();
            if (!self) {
                co_return;
            }
            // pauseRecording() can return without pausing, for example when a stop came during its
            // wait, and the flag must not be set then.
            if (state().status == RecordingStatus::paused) {
                setState(state().copyWith({.silenceAutoPaused = true}));
            }
            co_return;
        }
    }
    if (chunkCutDue(speech)) {
        // Started without waiting; it logs its own failures.
        triggerChunkBoundary();
    }
}

// Besides answering, this keeps the start of the current silence, so it has to see every poll's
// speech result. A forced cut goes ahead even during speech; otherwise the manager must be ready
// for one and the silence must have lasted kCutSilence.
bool RecordingNotifier::chunkCutDue(bool speech)
{
    if (!m_chunkingEnabled || !m_chunkManager || m_cutInProgress) {
        return false;
    }
    const std::chrono::milliseconds now = m_seams.steadyNow();
    // Kept through a pause: a silence that began before it counts the paused time too.
    if (speech) {
        m_silenceStartedAt.reset();
    } else if (!m_silenceStartedAt) {
        m_silenceStartedAt = now;
    }
    if (m_chunkManager->mustForceCut()) {
        return true;
    }
    if (speech || !m_chunkManager->shouldConsiderCutting()) {
        return false;
    }
    // Measured by the clock, because state().silenceDuration does not grow in the background while
    // cuts go on there.
    const std::chrono::milliseconds silent = m_silenceStartedAt ? now - *m_silenceStartedAt : std::chrono::milliseconds(0);
    return silent >= kCutSilence;
}

// Ends the current part, restarts the microphone and commits the part. Errors are logged here and
// never reach the poll that started it.
QCoro::Task<> RecordingNotifier::triggerChunkBoundary()
{
    if (!m_chunkingEnabled || !m_chunkManager || m_cutInProgress || !m_audio) {
        co_return;
    }
    QPointer<RecordingNotifier> self(this);
    QPointer<ChunkManager> chunks = m_chunkManager;
    // Set before the first wait, so that polls arriving meanwhile do not start a second cut.
    m_cutInProgress = true;
    bool restartFailed = false;
    try {
        QByteArray part;
        try {
            part = co_await m_audio->stopAndRestart();
        } catch (const RecorderRestartError &error) {
            // The finished part came back with the error: it is committed below, then the take ends.
            part = error.finishedPart();
            restartFailed = true;
            logLine(logTag, QStringLiteral("Chunk boundary error: ") + safeErrorText(error));
        }
        if (self && chunks) {
            // Read before the commit and the timer reset, while it still gives the length of the
            // part being judged.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(chunks->currentChunkElapsed());
            // An empty part commits nothing and keeps the chunk clock running, so the next qualifying poll cuts
            // again.
            if (verdictForCapturedAudio(part, double(seconds.count())) != AudioCaptureVerdict::empty) {
                const ChunkRecord record = co_await chunks->commitChunk(part);
                if (self && chunks) {
                    // Only a successful commit restarts the chunk clock; after an exception it
                    // runs on, so a later poll can ask for a cut again.
                    chunks->resetChunkTimer();
                    m_silenceStartedAt.reset();
                    if (m_onChunkCommitted) {
                        m_onChunkCommitted(record);
                    }
                }
            }
        }
    } catch (...) {
        logLine(logTag, QStringLiteral("Chunk boundary error: ") + safeErrorText(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    // Cleared before the signal, since waitForChunkCut() tests it on waking and would go back to
    // waiting. Failed cuts come through here too.
    m_cutInProgress = false;
    Q_EMIT chunkCutSettled();
    if (restartFailed) {
        const RecordingStatus status = state().status;
        // A stop or discard already waiting for this cut ends the take itself.
        if (status == RecordingStatus::recording || status == RecordingStatus::paused) {
            try {
                // Works only because the cut is already marked as settled: stopRecording() waits
                // for a cut in flight, which would be this very coroutine.
                co_await stopRecording();
            } catch (...) {
                logLine(logTag, QStringLiteral("stopping after a failed restart: ")
                                    + safeErrorText(std::current_exception()));
            }
        }
    }
}

QCoro::Task<> RecordingNotifier::waitForChunkCut()
{
    QPointer<RecordingNotifier> self(this);
    // A loop, because another cut may have begun between the signal and the moment this coroutine
    // resumes.
    while (self && m_cutInProgress) {
        auto settled = nextEmission(this, &RecordingNotifier::chunkCutSettled);
        co_await settled;
    }
}

QCoro::Task<> RecordingNotifier::refreshInputRoute()
{
    if (!m_audio) {
        co_return;
    }
    QPointer<RecordingNotifier> self(this);
    const InputRouteInfo route = co_await m_audio->inputRoute();
    if (!self) {
        co_return;
    }
    const RecordingStatus status = state().status;
    // An answer that comes after the take has ended must not write a route into the reset state.
    if (status == RecordingStatus::idle || status == RecordingStatus::stopping) {
        co_return;
    }
    // Only a change of kind is published, so the regular refresh does not notify listeners for
    // nothing.
    if (route.kind != state().inputRoute.kind) {
        setState(state().copyWith({.inputRoute = route}));
    }
}

} // namespace corvella
