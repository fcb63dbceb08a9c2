#include "host/platform/host_audio_module.h"

#include "logging/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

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
    QLibrary module(m_path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        m_failure = module.errorString();
    } else {
        using Entry = HostAudio *(*)();
        const auto entry = reinterpret_cast<Entry>(module.resolve(kHostAudioEntry));
        m_audio = entry ? entry() : nullptr;
        if (!m_audio)
            m_failure = QStringLiteral("the module offers no audio parts");
    }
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
