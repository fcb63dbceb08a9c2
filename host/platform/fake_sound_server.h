#pragma once

#include "host/platform/sound_server.h"

#include <QVector>

#include <atomic>
#include <mutex>
#include <optional>

namespace corvella {

// A sound server as a test scripts it: the step it refuses at, if any, and the streams it has open, into which
// the test plays blocks.
class FakeSoundServer final : public SoundServer
{
public:
    std::optional<SoundServerError::Step> refuseAt;
    int monitorRate = 48000;
    std::atomic<int> openStreams = 0;
    int records = 0;
    // What recordingStreams answers, unless refuseAt names the list.
    QList<RecordingStream> streams;
    int streamLists = 0;

    QCoro::Task<OutputMonitor> findOutputMonitor() override
    {
        for (auto step : {SoundServerError::Step::server, SoundServerError::Step::defaultOutput,
                          SoundServerError::Step::monitorSource}) {
            if (refuseAt == step)
                throw SoundServerError(step, -6);
        }
        OutputMonitor monitor;
        monitor.source = "fake_sink.monitor";
        monitor.rate = monitorRate;
        co_return monitor;
    }

    QCoro::Task<std::unique_ptr<SoundStream>> record(QByteArray, BlockHandler handler) override
    {
        ++records;
        if (refuseAt == SoundServerError::Step::captureStart)
            throw SoundServerError(SoundServerError::Step::captureStart, -3);
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
        co_return std::unique_ptr<SoundStream>(new Stream(*this));
    }

    QCoro::Task<QList<RecordingStream>> recordingStreams() override
    {
        ++streamLists;
        if (refuseAt == SoundServerError::Step::server || refuseAt == SoundServerError::Step::streamList)
            throw SoundServerError(*refuseAt, -6);
        // A copy: a member named in co_return would be moved out.
        const QList<RecordingStream> listed = streams;
        co_return listed;
    }

    // Plays one block into the open stream, on the caller's thread; nothing when none is open.
    void play(const QVector<float> &samples)
    {
        std::lock_guard lock(m_mutex);
        if (m_handler)
            m_handler(samples.constData(), samples.size());
    }

private:
    class Stream final : public SoundStream
    {
    public:
        explicit Stream(FakeSoundServer &server) : m_server(&server) { ++server.openStreams; }
        ~Stream() override { close(); }
        void close() override
        {
            if (!m_server)
                return;
            std::lock_guard lock(m_server->m_mutex);
            m_server->m_handler = {};
            --m_server->openStreams;
            m_server = nullptr;
        }

    private:
        FakeSoundServer *m_server;
    };

    std::mutex m_mutex;
    BlockHandler m_handler;
};

} // namespace corvella
