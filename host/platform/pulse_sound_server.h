#pragma once

#include "host/platform/sound_server.h"

#include <memory>

namespace corvella {

// The PulseAudio server (PipeWire's PulseAudio service answers the same): one connection on libpulse's own
// thread, opened at once and made again when the server went away. Never starts a server of its own.
class PulseSoundServer final : public SoundServer
{
    Q_OBJECT
public:
    explicit PulseSoundServer(QObject *parent = nullptr);
    ~PulseSoundServer() override;

    QCoro::Task<OutputMonitor> findOutputMonitor() override;
    QCoro::Task<std::unique_ptr<SoundStream>> record(QByteArray source, BlockHandler handler) override;

    struct Connection;

private:
    QCoro::Task<bool> ready();

    std::unique_ptr<Connection> m_connection;
};

} // namespace corvella
