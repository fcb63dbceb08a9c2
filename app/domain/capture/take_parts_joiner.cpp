/*
 * Puts the audio store's ChunkJoiner behind the TakePartsJoiner interface; join() passes the paths
 * on and returns the joiner's own task, so its result and errors reach the caller unchanged.
 */
#include "domain/capture/take_parts_joiner.h"

#include "domain/audio/chunks/chunk_joiner.h"
#include "domain/audio/chunks/chunk_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

TakePartsJoiner::~TakePartsJoiner() = default;

namespace {

class ChunkFileJoiner final : public TakePartsJoiner
{
public:
    explicit ChunkFileJoiner(const ChunkJoiner &joiner)
        : m_joiner(&joiner)
    {
    }

    QCoro::Task<std::optional<QByteArray>> join(QStringList paths) override { return m_joiner->join(std::move(paths)); }

private:
    // Borrowed from the provider scope, so it must outlive this adapter.
    const ChunkJoiner *m_joiner;
};

} // namespace

const Provider<TakePartsJoiner> takePartsJoinerProvider{"takePartsJoinerProvider", [](ProviderScope &scope) {
    return std::make_unique<ChunkFileJoiner>(scope.read(chunkJoinerProvider));
}};

} // namespace corvella
