/*
 * Turns a stopped recording into one block of bytes. The stop yields what came after the last
 * chunk cut; that tail is committed as a further chunk, the chunk files are joined in the
 * session's order, and the chunk folder is removed once the join has succeeded. A take that was
 * never cut skips the join and returns the tail itself.
 */
#include "domain/capture/whole_take_collector.h"

#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "domain/audio/metering/capture_integrity.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "domain/capture/take_parts_joiner.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

WholeTakeCollector::WholeTakeCollector(RecordingNotifier &recording, ChunkManagerState &chunks,
                                       TakePartsJoiner &joiner, QObject *parent)
    : QObject(parent)
    , m_recording(&recording)
    , m_chunks(&chunks)
    , m_joiner(&joiner)
{
}

QCoro::Task<std::optional<QByteArray>> WholeTakeCollector::takeWholeRecording()
{
    QPointer<WholeTakeCollector> self(this);
    // Shared ownership keeps the chunk session alive across the awaits below, also after the state
    // lets go of it.
    const std::shared_ptr<ChunkManager> session = m_chunks ? m_chunks->shared() : nullptr;
    if (!m_recording)
        co_return std::nullopt;
    auto stopping = m_recording->stopRecording();
    const std::optional<QByteArray> bytes = co_await std::move(stopping);
    if (!session)
        co_return bytes;
    // A different session published while the stop was running is left in place.
    if (self && m_chunks && m_chunks->shared() == session)
        m_chunks->publish(nullptr);
    // Asked after the stop, because stopping first commits a cut still in flight and can so add a
    // chunk.
    if (session->chunks().isEmpty()) {
        auto cleaning = session->cleanupSession();
        co_await std::move(cleaning);
        co_return bytes;
    }
    if (bytes && verdictForCapturedAudio(*bytes, 0.0) != AudioCaptureVerdict::empty) {
        auto committing = session->commitChunk(*bytes);
        co_await std::move(committing);
    }
    std::optional<QByteArray> joined;
    // The joiner is a raw pointer member, reachable only while this object lives.
    if (self) {
        auto joining = m_joiner->join(session->chunkFilePaths());
        joined = co_await std::move(joining);
    }
    if (!joined || joined->isEmpty()) {
        logLine(QStringLiteral("WholeTake"),
                QStringLiteral("the appended recording could not be joined; its parts stay on disk"));
        co_return std::nullopt;
    }
    auto cleaning = session->cleanupSession();
    co_await std::move(cleaning);
    co_return joined;
}

const Provider<WholeTakeCollector> wholeTakeCollectorProvider{"wholeTakeCollectorProvider", [](ProviderScope &scope) {
    return std::make_unique<WholeTakeCollector>(recordingNotifier(scope), scope.read(chunkManagerProvider),
                                                scope.read(takePartsJoinerProvider));
}};

} // namespace corvella
