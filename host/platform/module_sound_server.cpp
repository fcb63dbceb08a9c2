#include "host/platform/module_sound_server.h"

#include "host/platform/host_audio_module.h"

namespace corvella {

ModuleSoundServer::ModuleSoundServer(HostAudioModule &module, QObject *parent)
    : SoundServer(parent)
    , m_module(module)
{
}

ModuleSoundServer::~ModuleSoundServer() = default;

SoundServer &ModuleSoundServer::server()
{
    if (!m_server) {
        HostAudio *audio = m_module.audio();
        if (!audio)
            throw SoundServerError(SoundServerError::Step::server, kNoModule);
        m_server = audio->makeSoundServer();
    }
    return *m_server;
}

QCoro::Task<OutputMonitor> ModuleSoundServer::findOutputMonitor()
{
    QCoro::Task<OutputMonitor> finding = server().findOutputMonitor();
    co_return co_await std::move(finding);
}

QCoro::Task<std::unique_ptr<SoundStream>> ModuleSoundServer::record(QByteArray source, BlockHandler handler)
{
    QCoro::Task<std::unique_ptr<SoundStream>> recording = server().record(std::move(source), std::move(handler));
    co_return co_await std::move(recording);
}

QCoro::Task<QList<RecordingStream>> ModuleSoundServer::recordingStreams()
{
    QCoro::Task<QList<RecordingStream>> listing = server().recordingStreams();
    co_return co_await std::move(listing);
}

} // namespace corvella
