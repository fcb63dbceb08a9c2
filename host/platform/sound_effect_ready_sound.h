#pragma once

#include "host/platform/ready_sound.h"

#include <QSoundEffect>

namespace corvella {

// The ready sound bundled with the program, played through the desktop's sound output at a low volume.
class SoundEffectReadySound final : public ReadySound
{
public:
    static constexpr double kVolume = 0.35;

    SoundEffectReadySound();
    void play() override;

private:
    QSoundEffect m_effect;
};

} // namespace corvella
