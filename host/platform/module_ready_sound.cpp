#include "host/platform/module_ready_sound.h"

#include "host/platform/host_audio_module.h"

namespace corvella {

ModuleReadySound::ModuleReadySound(HostAudioModule &module)
    : m_module(module)
{
}

ModuleReadySound::~ModuleReadySound() = default;

void ModuleReadySound::prepare()
{
    if (m_sound)
        return;
    if (HostAudio *audio = m_module.audio())
        m_sound = audio->makeReadySound();
    if (m_sound)
        m_sound->prepare();
}

void ModuleReadySound::play()
{
    prepare();
    if (m_sound)
        m_sound->play();
}

} // namespace corvella
