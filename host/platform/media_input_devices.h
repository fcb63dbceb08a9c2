#pragma once

#include "host/platform/input_devices.h"

namespace corvella {

// The inputs as the program's media library lists them (the sound server's descriptions).
class MediaInputDevices final : public InputDevices
{
public:
    std::optional<QString> defaultInputName() const override;
};

} // namespace corvella
