#pragma once

#include "host/platform/host_audio.h"

namespace corvella {

// The host's audio parts on this desktop: the PulseAudio server, Qt Multimedia's sound effect and inputs,
// libswresample's converter and libFLAC's encoder.
class DesktopHostAudio final : public HostAudio
{
public:
    // The one the module hands out, living as long as the process.
    static DesktopHostAudio &instance();

    std::unique_ptr<SoundServer> makeSoundServer() override;
    std::unique_ptr<ReadySound> makeReadySound() override;
    std::unique_ptr<InputDevices> makeInputDevices() override;
    std::unique_ptr<MonoResampler> makeResamplerTo16k(int inputRate) override;
    std::optional<QByteArray> encodeFlac(const std::vector<qint16> &samples) override;
};

} // namespace corvella
