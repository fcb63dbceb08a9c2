#pragma once

#include "host/platform/ready_sound.h"

#include <memory>

namespace corvella {

class HostAudioModule;

// The ready sound of the host's audio module, made when the first take starts. Without the module nothing
// plays: the take still runs, only quieter.
class ModuleReadySound final : public ReadySound
{
public:
    explicit ModuleReadySound(HostAudioModule &module);
    ~ModuleReadySound() override;

    void prepare() override;
    void play() override;

private:
    HostAudioModule &m_module;
    std::unique_ptr<ReadySound> m_sound;
};

} // namespace corvella
