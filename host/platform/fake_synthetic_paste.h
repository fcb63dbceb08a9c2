#pragma once

#include "host/platform/synthetic_paste.h"

#include <functional>

namespace corvella {

// Counts the pastes asked for; runs what a test gives for each, as the focused application would.
class FakeSyntheticPaste final : public SyntheticPaste
{
public:
    bool allowed = true;
    int posted = 0;
    int accessRequests = 0;
    std::function<void()> onPost;

    bool available() const override { return allowed; }
    void requestAccess() override { ++accessRequests; }
    bool post() override
    {
        ++posted;
        if (onPost)
            onPost();
        return true;
    }
};

} // namespace corvella
