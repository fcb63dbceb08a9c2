#include "host/platform/module_sound_server.h"

#include "host/platform/host_audio_module.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace corvella {

ModuleSoundServer::ModuleSoundServer(HostAudioModule &module, QObject *parent)
    : SoundServer(parent)
    , m_module(module)
{
}

ModuleSoundServer::~ModuleSoundServer() = default;

QCoro::Task<SoundServer *> ModuleSoundServer::server()
{
    if (!m_server) {
        // The module and its libraries take several milliseconds to load, and the first call comes just after
        // the app's first screen: loaded off the event loop.
        QPointer<ModuleSoundServer> self(this);
        HostAudioModule *module = &m_module;
        QFuture<HostAudio *> loading = QtConcurrent::run([module] { return module->audio(); });
        HostAudio *audio = co_await loading;
        if (!audio || !self)
            throw SoundServerError(SoundServerError::Step::server, kNoModule);
        // Another call may have made it while this one waited.
        if (!m_server)
            m_server = audio->makeSoundServer();
    }
    co_return m_server.get();
}

QCoro::Task<OutputMonitor> ModuleSoundServer::findOutputMonitor()
{
    QCoro::Task<SoundServer *> serving = server();
    SoundServer *sound = co_await std::move(serving);
    QCoro::Task<OutputMonitor> finding = sound->findOutputMonitor();
    co_return co_await std::move(finding);
}

QCoro::Task<std::unique_ptr<SoundStream>> ModuleSoundServer::record(QByteArray source, BlockHandler handler)
{
    QCoro::Task<SoundServer *> serving = server();
    SoundServer *sound = co_await std::move(serving);
    QCoro::Task<std::unique_ptr<SoundStream>> recording = sound->record(std::move(source), std::move(handler));
    co_return co_await std::move(recording);
}

QCoro::Task<QList<RecordingStream>> ModuleSoundServer::recordingStreams()
{
    QCoro::Task<SoundServer *> serving = server();
    SoundServer *sound = co_await std::move(serving);
    QCoro::Task<QList<RecordingStream>> listing = sound->recordingStreams();
    co_return co_await std::move(listing);
}

} // namespace corvella
