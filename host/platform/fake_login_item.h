#pragma once

#include "host/platform/login_item.h"

namespace corvella {

// A login switch in memory; a refusal a test sets leaves it as it was.
class FakeLoginItem final : public LoginItem
{
public:
    bool enabled = false;
    std::optional<QString> refusal;
    int changes = 0;

    bool isEnabled() const override { return enabled; }
    std::optional<QString> setEnabled(bool on) override
    {
        ++changes;
        if (refusal)
            return refusal;
        enabled = on;
        return std::nullopt;
    }
};

} // namespace corvella
