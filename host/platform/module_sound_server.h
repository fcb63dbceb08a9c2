#pragma once

#include "host/platform/sound_server.h"

#include <memory>

namespace corvella {

class HostAudioModule;

// The sound server of the host's audio module, made on the first call: the module is loaded then (off the
// event loop), and the server's connection opens then, not as the program starts. Without the module every call fails as if no
// server answered (SoundServerError::Step::server).
class ModuleSoundServer final : public SoundServer
{
    Q_OBJECT
public:
    explicit ModuleSoundServer(HostAudioModule &module, QObject *parent = nullptr);
    ~ModuleSoundServer() override;

    QCoro::Task<OutputMonitor> findOutputMonitor() override;
    QCoro::Task<std::unique_ptr<SoundStream>> record(QByteArray source, BlockHandler handler) override;
    QCoro::Task<QList<RecordingStream>> recordingStreams() override;

    // The status of the error when the module cannot be loaded.
    static constexpr int kNoModule = -1;

private:
    // The module's server, the module loaded on the first call; throws SoundServerError (server) without it.
    QCoro::Task<SoundServer *> server();

    HostAudioModule &m_module;
    std::unique_ptr<SoundServer> m_server;
};

} // namespace corvella
