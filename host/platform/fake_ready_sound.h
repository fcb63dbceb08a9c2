#pragma once

#include "host/platform/ready_sound.h"

namespace corvella {

// Counts what would have been heard, and how often it was made ready before.
class FakeReadySound final : public ReadySound
{
public:
    int prepares = 0;
    int plays = 0;
    // How many times it had been made ready when it last played.
    int preparesBeforeLastPlay = 0;
    void prepare() override { ++prepares; }
    void play() override
    {
        ++plays;
        preparesBeforeLastPlay = prepares;
    }
};

} // namespace corvella
