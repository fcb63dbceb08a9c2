#pragma once

#include "core/services/app_config.h"
#include "domain/audio/metering/level_monitor.h"
#include "features/recording/live_wave/waveform_buffer_controller.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace corvella {

class MicCheckRecorder;
class RecordingStateNotifier;

// What the recording tips sheet shows.
enum class MicCheckStage { tips, checking, result, denied, failed };

// The five-second microphone check of the recording tips: captures the microphone without making a note,
// feeds its levels to a level monitor and the meter's wave, and after 100 samples (or 6 s, when samples come
// late) judges the take too quiet, good or too loud. It starts only while no recording runs and after the
// privacy sheet allowed it; a recording that wants the microphone ends it at the tips without a verdict.
class MicCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSamplesNeeded = 100;
    static constexpr std::chrono::milliseconds kDeadline{6000};

    struct Seams
    {
        // The recorder of the next check (read when a check starts).
        std::function<MicCheckRecorder *()> recorder;
        RecordingStateNotifier *recordingState = nullptr;
        // The current configuration, for the quiet threshold.
        std::function<AppConfig()> config;
        // The privacy sheet's answer: true when the microphone may start.
        std::function<QCoro::Task<bool>()> prime;
    };

    explicit MicCheck(Seams seams, QObject *parent = nullptr);
    // Stops a running capture without waiting.
    ~MicCheck() override;

    MicCheckStage stage() const { return m_stage; }
    bool starting() const { return m_starting; }
    bool running() const { return m_running; }
    // Samples of the current check, and the last one as a wave height 0..1.
    int samples() const { return m_samples; }
    double lastLevel() const { return m_lastLevel; }
    // The smoothed level's place on the meter, 0..1.
    double position() const;
    LevelVerdict verdict() const { return m_verdict; }
    bool permanentlyDenied() const { return m_permanentlyDenied; }
    // Whether the last start failed because the system has no input at all.
    bool noMicrophone() const { return m_noMicrophone; }
    // Whether no recording runs, so that a check may start.
    bool recordingIdle() const;
    WaveformBufferController &wave() { return m_wave; }

    // Runs a check through to its capture; does nothing while one starts or runs, or while a recording does.
    QCoro::Task<void> startCheck();
    // Ends the running check with its verdict; the second of two calls does nothing.
    QCoro::Task<void> finishCheck();

signals:
    void changed();
    // The recording state changed (a recording started or ended meanwhile).
    void recordingIdleChanged();

private:
    void onSample(double dbfs);
    void onHandBack();
    void endCapture();
    void setStage(MicCheckStage stage);

    Seams m_seams;
    MicCheckStage m_stage = MicCheckStage::tips;
    bool m_starting = false;
    bool m_permanentlyDenied = false;
    bool m_noMicrophone = false;
    bool m_handedBack = false;
    QPointer<MicCheckRecorder> m_recorder;
    QMetaObject::Connection m_sampleSub;
    QMetaObject::Connection m_handBackSub;
    QTimer m_deadline;
    bool m_running = false;
    std::optional<AudioLevelMonitor> m_level;
    double m_lastLevel = 0;
    WaveformBufferController m_wave;
    int m_samples = 0;
    LevelVerdict m_verdict = LevelVerdict::good;
};

} // namespace corvella
