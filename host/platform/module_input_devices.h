#pragma once

#include "host/platform/input_devices.h"

#include <memory>

namespace corvella {

class HostAudioModule;

// The inputs as the host's audio module lists them, asked the first time a name is wanted. Without the module
// there is no name to give.
class ModuleInputDevices final : public InputDevices
{
public:
    explicit ModuleInputDevices(HostAudioModule &module);
    ~ModuleInputDevices() override;

    std::optional<QString> defaultInputName() const override;

private:
    HostAudioModule &m_module;
    mutable std::unique_ptr<InputDevices> m_devices;
};

} // namespace corvella
