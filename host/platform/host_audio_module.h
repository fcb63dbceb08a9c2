#pragma once

#include "host/platform/host_audio.h"

#include <QString>

#include <mutex>

namespace corvella {

// The host's audio module, loaded from a path on the first call of audio() (from any thread; the load happens
// once). Where it cannot be loaded, the reason is logged once and every part that asks goes without it.
class HostAudioModule
{
public:
    // The module at `path`, in QLibrary's form (no "lib" prefix, no suffix).
    explicit HostAudioModule(QString path);
    HostAudioModule(const HostAudioModule &) = delete;
    HostAudioModule &operator=(const HostAudioModule &) = delete;

    // The program's: the module beside the program, or the parts built in (useBuiltInHostAudio).
    static HostAudioModule &process();

    // The parts, or none when the module cannot be loaded.
    HostAudio *audio();
    // Why audio() gave none; empty before the first call and once loaded.
    QString failure();

private:
    void load();

    QString m_path;
    std::once_flag m_loaded;
    HostAudio *m_audio = nullptr;
    QString m_failure;
};

// Parts built into the program, used instead of the module by process(): for programs that link the parts
// themselves (tests). Takes effect only before the program's module is first asked.
void useBuiltInHostAudio(HostAudio &audio);

} // namespace corvella
