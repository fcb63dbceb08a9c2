/*
 * Runs one microphone check as a small state machine: startCheck asks for consent, starts the
 * recorder and connects its levels, onSample feeds the meter, and finishCheck stops the capture
 * and takes the verdict. The flags m_starting and m_running decide which calls and signals still
 * count, and they change before the first wait so that a repeated call sees it. The coroutines
 * hold a QPointer to the object, because it may be destroyed during a wait. A hand-back ends the
 * check at the tips instead.
 */
#include "mic_check.h"

#include "audio/audio_capture.h"
#include "core/recording_strip/recording_state.h"
#include "domain/audio/recorder/audio_service.h"
#include "domain/audio/recorder/recorder_errors.h"
#include "features/recording/tips/mic_check_recorder.h"
#include "logging/log.h"

#include <stdexcept>

namespace corvella {

namespace {

// Takes the pointer by value, so the coroutine frame keeps it after the MicCheck is gone. The
// destructor and startCheck do not await the result, so a failure is logged here.
QCoro::Task<void> stopWithoutWaiting(QPointer<MicCheckRecorder> recorder)
{
    if (!recorder)
        co_return;
    try {
        auto stopped = recorder->stop();
        co_await std::move(stopped);
    } catch (const std::exception &error) {
        logLine(QStringLiteral("mic-check"), QStringLiteral("stop failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace

MicCheck::MicCheck(Seams seams, QObject *parent)
    : QObject(parent)
    , m_seams(std::move(seams))
{
    m_deadline.setSingleShot(true);
    // A coarse timer may fire 5 % early, cutting a slow check short of its six seconds.
    m_deadline.setTimerType(Qt::PreciseTimer);
    m_deadline.setInterval(kDeadline);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finishCheck(); });
    if (m_seams.recordingState)
        connect(m_seams.recordingState, &RecordingStateNotifier::stateChanged, this, &MicCheck::recordingIdleChanged);
}

MicCheck::~MicCheck()
{
    disconnect(m_sampleSub);
    disconnect(m_handBackSub);
    m_deadline.stop();
    // Closing the sheet mid-check gives the microphone back; nothing was kept.
    if (m_running)
        stopWithoutWaiting(m_recorder);
}

double MicCheck::position() const
{
    return m_level ? m_level->position() : 0.0;
}

bool MicCheck::recordingIdle() const
{
    return !m_seams.recordingState || m_seams.recordingState->state().status == RecordingStatus::idle;
}

void MicCheck::setStage(MicCheckStage stage)
{
    m_stage = stage;
    emit changed();
}

QCoro::Task<void> MicCheck::startCheck()
{
    if (m_starting || m_running || !recordingIdle())
        co_return;
    QPointer<MicCheck> self = this;
    m_starting = true;
    emit changed();
    try {
        bool mayStart = true;
        if (m_seams.prime) {
            auto primed = m_seams.prime();
            mayStart = co_await std::move(primed);
        }
        if (!self)
            co_return;
        if (!mayStart) {
            m_starting = false;
            emit changed();
            co_return;
        }
        // endCapture leaves this connection in place, so the one from the last check must go
        // first; otherwise a reused recorder would call onHandBack twice.
        disconnect(m_handBackSub);
        m_recorder = m_seams.recorder ? m_seams.recorder() : nullptr;
        if (!m_recorder)
            throw std::runtime_error("no microphone recorder");
        const AppConfig config = m_seams.config ? m_seams.config() : AppConfig::defaults();
        m_level.emplace(AudioLevelThresholds::forPlatform(config.audioLowVolumeWarningDb));
        m_samples = 0;
        m_lastLevel = 0;
        m_wave.clear();
        m_handedBack = false;
        QPointer<MicCheckRecorder> recorder = m_recorder;
        // Connected before the start, since a recording may ask for the microphone while the
        // capture is still starting.
        m_handBackSub = connect(recorder, &MicCheckRecorder::handBackRequested, this, &MicCheck::onHandBack);
        auto started = recorder->start();
        co_await std::move(started);
        // The destructor stops only a running check, and m_running was still false, so the capture
        // just started is stopped here.
        if (!self) {
            stopWithoutWaiting(recorder);
            co_return;
        }
        if (m_handedBack) {
            // A recording asked for the microphone while the capture started; its stop is under way.
            m_starting = false;
            setStage(MicCheckStage::tips);
            co_return;
        }
        m_running = true;
        m_stage = MicCheckStage::checking;
        m_sampleSub = connect(recorder, &MicCheckRecorder::amplitude, this, &MicCheck::onSample);
        m_deadline.start();
        m_starting = false;
        emit changed();
    } catch (const MicPermissionDeniedException &denied) {
        if (!self)
            co_return;
        m_starting = false;
        m_permanentlyDenied = denied.permanentlyDenied();
        setStage(MicCheckStage::denied);
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        logLine(QStringLiteral("mic-check"), QStringLiteral("cannot start: %1").arg(QString::fromUtf8(error.what())));
        m_starting = false;
        const auto *capture = dynamic_cast<const AudioCaptureError *>(&error);
        m_noMicrophone = capture && capture->kind() == AudioCaptureError::Kind::NoInputDevice;
        setStage(MicCheckStage::failed);
    }
}

void MicCheck::onSample(double dbfs)
{
    if (!m_running || !m_level)
        return;
    m_level->add(dbfs);
    ++m_samples;
    m_lastLevel = normalizeAmplitudeForWaveform(dbfs);
    emit changed();
    // With a level every 50 ms, 100 samples take 5 s; at one every 80 ms only about 75 would be in
    // when the 6 s deadline ends the check.
    if (m_samples >= kSamplesNeeded)
        finishCheck();
}

void MicCheck::endCapture()
{
    m_running = false;
    m_deadline.stop();
    disconnect(m_sampleSub);
}

QCoro::Task<void> MicCheck::finishCheck()
{
    if (!m_running)
        co_return;
    // Clears m_running before the wait, so when the deadline and the hundredth sample both ask for
    // the end, the second returns at the check above.
    endCapture();
    QPointer<MicCheck> self = this;
    QPointer<MicCheckRecorder> recorder = m_recorder;
    if (recorder) {
        try {
            auto stopped = recorder->stop();
            co_await std::move(stopped);
        } catch (const std::exception &error) {
            // The levels are in; the verdict stands without a clean stop.
            logLine(QStringLiteral("mic-check"), QStringLiteral("stop failed: %1").arg(QString::fromUtf8(error.what())));
        }
    }
    if (!self || !m_level)
        co_return;
    m_verdict = m_level->micCheckVerdict();
    setStage(MicCheckStage::result);
}

void MicCheck::onHandBack()
{
    // There is no running check to end yet, so the request is only noted; startCheck reads the
    // flag once the capture has started.
    if (m_starting) {
        m_handedBack = true;
        return;
    }
    if (!m_running)
        return;
    // The recorder is not stopped here: its handBack does that right after this signal.
    endCapture();
    setStage(MicCheckStage::tips);
}

} // namespace corvella
