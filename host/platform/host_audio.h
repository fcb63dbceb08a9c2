#pragma once

#include "host/platform/input_devices.h"
#include "host/platform/mono_resampler.h"
#include "host/platform/ready_sound.h"
#include "host/platform/sound_server.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace corvella {

// The host's parts that need the sound server's client, the media framework, the resampler or the FLAC
// encoder. They live in a module beside the program, loaded the first time one of them is asked for: those
// libraries are about half of what the program would otherwise load before its first frame, and a start
// needs none of them.
class HostAudio
{
public:
    virtual ~HostAudio() = default;

    // The desktop's sound server; its connection opens as it is made.
    virtual std::unique_ptr<SoundServer> makeSoundServer() = 0;
    // The bundled ready sound of dictation.
    virtual std::unique_ptr<ReadySound> makeReadySound() = 0;
    // The computer's sound inputs, as the media framework names them.
    virtual std::unique_ptr<InputDevices> makeInputDevices() = 0;
    // From the rate to 16 kHz. Throws std::runtime_error when the converter cannot be made for the rate.
    virtual std::unique_ptr<MonoResampler> makeResamplerTo16k(int inputRate) = 0;
    // 16 kHz mono 16-bit samples as a FLAC file encoded in memory; nothing for no samples or a failure.
    virtual std::optional<QByteArray> encodeFlac(const std::vector<qint16> &samples) = 0;
};

// The module's entry point: `HostAudio *corvella_host_audio()`, the parts living as long as the process.
inline constexpr char kHostAudioEntry[] = "corvella_host_audio";
// The module's name, without the platform's prefix and suffix; it lies beside the program.
inline constexpr char kHostAudioModuleName[] = "corvella_host_audio";

} // namespace corvella
