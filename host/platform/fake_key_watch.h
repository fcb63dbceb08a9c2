#pragma once

#include "host/platform/key_watch.h"

namespace corvella {

// A keyboard a test presses: the signals are emitted by the test itself.
class FakeKeyWatch final : public KeyWatch
{
public:
    bool canWatch = true;
    bool on = false;
    quint32 keysym = 0;

    bool start(quint32 dictationKeysym) override
    {
        keysym = dictationKeysym;
        on = canWatch;
        return on;
    }
    bool canWatchKey(quint32 dictationKeysym) const override
    {
        Q_UNUSED(dictationKeysym);
        return canWatch;
    }
    void stop() override { on = false; }
    bool watching() const override { return on; }
};

} // namespace corvella
