/*
 * Binds the host's audio interfaces to their desktop implementations. Callers reach one shared
 * object and ask it for parts; it keeps none of them, so each part belongs to the caller that
 * asked.
 */
#include "host/audio_module/desktop_host_audio.h"

#include "host/dictation/dictation_resampler.h"
#include "host/dictation/flac_clip.h"
#include "host/platform/media_input_devices.h"
#include "host/platform/pulse_sound_server.h"
#include "host/platform/sound_effect_ready_sound.h"

namespace corvella {

DesktopHostAudio &DesktopHostAudio::instance()
{
    // Built on the first call, with thread-safe initialisation, and kept until the program exits.
    static DesktopHostAudio audio;
    return audio;
}

std::unique_ptr<SoundServer> DesktopHostAudio::makeSoundServer()
{
    return std::make_unique<PulseSoundServer>();
}

std::unique_ptr<ReadySound> DesktopHostAudio::makeReadySound()
{
    return std::make_unique<SoundEffectReadySound>();
}

std::unique_ptr<InputDevices> DesktopHostAudio::makeInputDevices()
{
    return std::make_unique<MediaInputDevices>();
}

std::unique_ptr<MonoResampler> DesktopHostAudio::makeResamplerTo16k(int inputRate)
{
    // The caller gives the input rate only; the output rate is fixed by the resampler's type, so a
    // new input rate needs a new resampler.
    return std::make_unique<DictationResampler>(inputRate);
}

std::optional<QByteArray> DesktopHostAudio::encodeFlac(const std::vector<qint16> &samples)
{
    return flacClip(samples);
}

} // namespace corvella
