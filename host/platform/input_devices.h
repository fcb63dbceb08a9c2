#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The computer's sound inputs, as the settings name them to people.
class InputDevices
{
public:
    virtual ~InputDevices() = default;
    // The default input's description; nothing when there is no input.
    virtual std::optional<QString> defaultInputName() const = 0;
};

} // namespace corvella
