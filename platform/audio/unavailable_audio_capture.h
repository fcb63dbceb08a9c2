#pragma once

#include "audio/audio_capture.h"
#include "audio/audio_player.h"

namespace corvella {

// Stands in for the microphone where the media module cannot be loaded: it refuses to start, with the reason.
class UnavailableAudioCapture : public AudioCapture
{
    Q_OBJECT

public:
    explicit UnavailableAudioCapture(QString reason, QObject *parent = nullptr);

    void start() override;
    void suspend() override {}
    void resume() override {}
    void stop() override {}
    PcmFormat format() const override { return {}; }

private:
    QString m_reason;
};

} // namespace corvella
