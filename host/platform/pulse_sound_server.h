#pragma once

#include "host/platform/sound_server.h"

#include <QHash>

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
    // One list of the server's source outputs; a source not met before is looked up once.
    QCoro::Task<QList<RecordingStream>> recordingStreams() override;

    struct Connection;

private:
    QCoro::Task<bool> ready();
    QCoro::Task<bool> isMonitorSource(quint32 source);

    std::unique_ptr<Connection> m_connection;
    // Whether a source hears an output; the server never gives a source's number to another, so what is
    // known stays true while the connection lasts.
    QHash<quint32, bool> m_monitorSources;
    int m_monitorSourcesOf = 0;
};

} // namespace corvella
