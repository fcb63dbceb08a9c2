#pragma once

#include "host/platform/ready_sound.h"

#include <QSoundEffect>

#include <memory>

namespace corvella {

// The ready sound bundled with the program, played through the desktop's sound output at a low volume. The
// sound effect is made when the first take starts, not with the program: making it connects to the sound
// server and loads Qt Multimedia's audio side (about 2 MiB), which a start that never dictates does not need.
class SoundEffectReadySound final : public ReadySound
{
public:
    static constexpr double kVolume = 0.35;

    void prepare() override;
    void play() override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace corvella
