#pragma once

namespace corvella {

// The short sound that tells the user the microphone is on and they can speak.
class ReadySound
{
public:
    virtual ~ReadySound() = default;
    // A take is starting: the sound gets ready while its microphone starts, so that it can play at once.
    virtual void prepare() = 0;
    // From the beginning, also when it is still playing from the last take.
    virtual void play() = 0;
};

} // namespace corvella
