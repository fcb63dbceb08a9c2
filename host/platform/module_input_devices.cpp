#include "host/platform/module_input_devices.h"

#include "host/platform/host_audio_module.h"

namespace corvella {

ModuleInputDevices::ModuleInputDevices(HostAudioModule &module)
    : m_module(module)
{
}

ModuleInputDevices::~ModuleInputDevices() = default;

std::optional<QString> ModuleInputDevices::defaultInputName() const
{
    if (!m_devices) {
        if (HostAudio *audio = m_module.audio())
            m_devices = audio->makeInputDevices();
    }
    return m_devices ? m_devices->defaultInputName() : std::nullopt;
}

} // namespace corvella
