#pragma once

#include <QString>

#include <optional>

namespace corvella {

// Whether the desktop starts this program when the user logs in, and the switch for it.
class LoginItem
{
public:
    virtual ~LoginItem() = default;
    // Read from the desktop every time, so a change made elsewhere shows.
    virtual bool isEnabled() const = 0;
    // Nothing when it worked; otherwise why the desktop refused.
    virtual std::optional<QString> setEnabled(bool enabled) = 0;
};

} // namespace corvella
