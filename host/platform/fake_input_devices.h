#pragma once

#include "host/platform/input_devices.h"

namespace corvella {

// The default input a test names, or none.
class FakeInputDevices final : public InputDevices
{
public:
    std::optional<QString> name;
    std::optional<QString> defaultInputName() const override { return name; }
};

} // namespace corvella
