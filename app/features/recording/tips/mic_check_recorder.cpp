/*
 * Wraps a subclass's startCapture and stopCapture in three flags, so that overlapping starts,
 * stops and hand-backs are put in order. A stop during a start waits for startSettled, a stop
 * during a stop waits for captureEnded, and levels pass only while capturing with no stop begun.
 * The provider at the end builds the recorder over the app's audio service.
 */
#include "mic_check_recorder.h"
#include "features/recording/tips/audio_service_mic_check_recorder.h"

#include "coro/next_emission.h"
#include "domain/audio/recorder/audio_service.h"
#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

MicCheckRecorder::~MicCheckRecorder() = default;

QCoro::Task<void> MicCheckRecorder::start()
{
    if (capturing())
        throw std::logic_error("the microphone check is already capturing");
    QPointer<MicCheckRecorder> self = this;
    m_starting = true;
    try {
        auto started = startCapture();
        co_await std::move(started);
    } catch (...) {
        if (self) {
            m_starting = false;
            // Also sent on failure, or a stop waiting for the start would never go on.
            emit startSettled();
        }
        throw;
    }
    if (!self)
        co_return;
    m_starting = false;
    // Set before the signal: a waiting stop resumes on it and would otherwise find nothing to
    // stop.
    m_capturing = true;
    emit startSettled();
}

QCoro::Task<void> MicCheckRecorder::stop()
{
    QPointer<MicCheckRecorder> self = this;
    if (m_starting) {
        auto settled = nextEmission(this, &MicCheckRecorder::startSettled);
        co_await settled;
        if (!self)
            co_return;
    }
    if (m_stopping) {
        auto ended = nextEmission(this, &MicCheckRecorder::captureEnded);
        co_await ended;
        co_return;
    }
    if (!m_capturing)
        co_return;
    m_stopping = true;
    std::exception_ptr failure;
    try {
        auto stopped = stopCapture();
        co_await std::move(stopped);
    } catch (...) {
        // Kept until the flags are cleared and captureEnded is sent, so a failed stop does not
        // leave capturing() true.
        failure = std::current_exception();
    }
    if (self) {
        m_capturing = false;
        m_stopping = false;
        emit captureEnded();
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> MicCheckRecorder::handBack()
{
    if (!capturing())
        co_return;
    // Sent before the stop, so that the check gives up its verdict before the capture ends.
    emit handBackRequested();
    try {
        auto stopped = stop();
        co_await std::move(stopped);
    } catch (...) {
        // The capture is over either way; the recording may try the microphone.
    }
}

void MicCheckRecorder::publishAmplitude(double dbfs)
{
    if (m_capturing && !m_stopping)
        emit amplitude(dbfs);
}

const Provider<MicCheckRecorder> micCheckRecorderProvider{"micCheckRecorderProvider", [](ProviderScope &scope) {
    return std::make_unique<AudioServiceMicCheckRecorder>(&scope.read(audioServiceProvider));
}};

} // namespace corvella
