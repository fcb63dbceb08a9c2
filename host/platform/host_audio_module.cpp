#include "host/platform/host_audio_module.h"

#include "logging/log.h"
#include "modules/module_parts.h"

#include <QCoreApplication>
#include <QDir>

namespace corvella {

namespace {

HostAudio *&builtInAudio()
{
    static HostAudio *audio = nullptr;
    return audio;
}

} // namespace

HostAudioModule::HostAudioModule(QString path)
    : m_path(std::move(path))
{
}

HostAudioModule &HostAudioModule::process()
{
    static HostAudioModule module(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kHostAudioModuleName)));
    return module;
}

HostAudio *HostAudioModule::audio()
{
    std::call_once(m_loaded, [this] { load(); });
    return m_audio;
}

QString HostAudioModule::failure()
{
    std::call_once(m_loaded, [this] { load(); });
    return m_failure;
}

void HostAudioModule::load()
{
    if (this == &process() && builtInAudio()) {
        m_audio = builtInAudio();
        return;
    }
    // Never unloaded: the sound server, the sounds and the converters it made, and their types, live in it.
    const ModuleParts<HostAudio> loaded = partsOfModule<HostAudio>(m_path, kHostAudioEntry, QStringLiteral("audio parts"));
    m_audio = loaded.parts;
    m_failure = loaded.failure;
    if (!m_audio)
        logLine(QStringLiteral("HostAudio"),
                QStringLiteral("the host's audio module could not be loaded, so the sound server, the ready sound, "
                               "the input's name and the conversion of takes are missing: ")
                    + m_failure);
}

void useBuiltInHostAudio(HostAudio &audio)
{
    builtInAudio() = &audio;
}

} // namespace corvella
