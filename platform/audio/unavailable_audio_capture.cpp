/*
 * Keeps the reason given at construction and throws it as a CannotOpen error from each start(), so
 * no capture ever begins.
 */
#include "audio/unavailable_audio_capture.h"



namespace corvella {

UnavailableAudioCapture::UnavailableAudioCapture(QString reason, QObject *parent)
    : AudioCapture(parent)
    , m_reason(std::move(reason))
{
}

void UnavailableAudioCapture::start()
{
    throw AudioCaptureError(AudioCaptureError::Kind::CannotOpen,
                            "audio input is unavailable: " + m_reason.toStdString());
}

} // namespace corvella
