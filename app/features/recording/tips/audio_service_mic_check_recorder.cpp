#include "features/recording/tips/audio_service_mic_check_recorder.h"

#include "coro/next_emission.h"
#include "domain/audio/recorder/audio_service.h"
#include "providers/provider_scope.h"

#include <stdexcept>

namespace corvella {

AudioServiceMicCheckRecorder::AudioServiceMicCheckRecorder(AudioService *service, QObject *parent)
    : MicCheckRecorder(parent)
    , m_service(service)
{
    connect(service, &AudioService::amplitudeSampled, this, &AudioServiceMicCheckRecorder::publishAmplitude);
}

QCoro::Task<void> AudioServiceMicCheckRecorder::startCapture()
{
    if (!m_service)
        throw std::runtime_error("the recorder is gone");
    // A take already running belongs to a recording: the check must not report it as its own.
    if (m_service->isRecording())
        throw std::runtime_error("the microphone is busy with a recording");
    auto started = m_service->startRecording(/*forMicCheck=*/true);
    co_await std::move(started);
}

QCoro::Task<void> AudioServiceMicCheckRecorder::stopCapture()
{
    if (!m_service)
        co_return;
    // The take's bytes are of no use: stopRecording also deletes its file.
    auto stopped = m_service->stopRecording();
    co_await std::move(stopped);
}

} // namespace corvella
