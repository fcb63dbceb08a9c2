#pragma once

#include "core/models/input_route.h"
#include "core/network/triage_timer.h"
#include "domain/audio/recorder/audio_service_parts.h"
#include "domain/audio/recorder/mac_meeting_audio.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "domain/audio/recorder/recorder_errors.h"
#include "providers/provider.h"

#include <QByteArray>
#include <QDir>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace corvella {

// The microphone recorder of the app: one take at a time into a temporary AAC file, cut into consecutive parts
// without a gap (stopAndRestart), paused and resumed; publishes the input level every 50 ms and watches that audio
// keeps reaching the encoder. The computer's own audio is captured beside the microphone and mixed into every finished
// part before its bytes are handed back. Lives as long as the app.
class AudioService : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kAmplitudeInterval{50};
    static constexpr std::chrono::milliseconds kWatchdogInterval{8000};
    static constexpr std::chrono::milliseconds kStopTimeout{5000};
    static constexpr std::chrono::milliseconds kSettleInterval{50};
    static constexpr int kSettleReads = 12;

    // The parts are owned; the meeting capture is not and outlives the service. stopTimeout is how long a stop
    // waits for the encoder to complete the file: tests that feed minutes of audio far faster than real time on
    // a loaded machine give their encoder longer.
    AudioService(std::unique_ptr<AudioServiceParts> parts, MacMeetingAudio &meeting,
                 std::chrono::milliseconds stopTimeout = kStopTimeout, QObject *parent = nullptr);
    ~AudioService() override;

    // Starts a take. A microphone check starts no meeting capture. Does nothing while a take runs. Throws
    // MicPermissionDeniedException; the recorder's start errors (such as a missing input) propagate.
    QCoro::Task<void> startRecording(bool forMicCheck = false);
    // Ends the take and answers its bytes (empty when no file was written).
    QCoro::Task<QByteArray> stopRecording();
    // Finishes the running part and starts the next at once; answers the finished part's bytes. When the next
    // part cannot start, throws RecorderRestartError carrying the finished bytes, and the take is stopped.
    QCoro::Task<QByteArray> stopAndRestart();
    QCoro::Task<void> pauseRecording();
    QCoro::Task<void> resumeRecording();
    // The level in dBFS since the last reading.
    QCoro::Task<double> getAmplitude();
    // Always unknown on the desktop.
    QCoro::Task<InputRouteInfo> inputRoute();

    bool isRecording() const { return m_isRecording; }
    bool isPaused() const { return m_isPaused; }
    bool captureStalled() const { return m_captureStalled; }
    std::optional<QString> currentPath() const { return m_currentPath; }

Q_SIGNALS:
    // One level in dBFS per 50 ms poll while a take runs, paused takes included.
    void amplitudeSampled(double dbfs);
    // Audio stopped reaching the encoder: once per declared stall.
    void captureStallDetected();

private:
    QString newTakePath(const QDir &folder);
    RecorderConfig takeConfig() const;
    QCoro::Task<std::optional<QString>> stopMic();
    QCoro::Task<QByteArray> withMeetingAudio(QString path, std::optional<MeetingCapture> meeting);
    QCoro::Task<QByteArray> readFinalizedFile(QString path);
    void startAmplitudePolling();
    void stopAmplitudePolling();
    void onAmplitudeTick();
    void startCaptureWatchdog();
    void stopCaptureWatchdog();
    void onWatchdogTick();

    std::unique_ptr<AudioServiceParts> m_parts;
    MacMeetingAudio &m_meeting;
    std::chrono::milliseconds m_stopTimeout;
    std::unique_ptr<MicRecorder> m_recorder;
    std::unique_ptr<TriageTimer> m_amplitudeTimer;
    std::unique_ptr<TriageTimer> m_watchdogTimer;
    std::unique_ptr<TriageTimer> m_stopTimer;
    std::unique_ptr<TriageTimer> m_settleTimer;
    bool m_tabletopMode = true;
    std::optional<QString> m_currentPath;
    bool m_isRecording = false;
    bool m_isPaused = false;
    bool m_captureStalled = false;
    bool m_amplitudePolling = false;
    // The level the poll took last; empty until it has taken one in this take.
    std::optional<double> m_lastSampledLevel;
    bool m_watchdogRunning = false;
    // The encoder's intake at the last watchdog check; -1 before the first.
    qint64 m_lastCaptureLength = -1;
    int m_noGrowthChecks = 0;
    qint64 m_lastTakeMs = 0;
};

// A level in dBFS as a waveform height: (level + 50) / 40, clamped to 0..1.
double normalizeAmplitudeForWaveform(double dbfs);

extern const Provider<AudioService> audioServiceProvider;

} // namespace corvella
