#pragma once

#include "host/platform/ready_sound.h"

namespace corvella {

// Counts what would have been heard.
class FakeReadySound final : public ReadySound
{
public:
    int plays = 0;
    void play() override { ++plays; }
};

} // namespace corvella
