/*
 * Builds the defaults behind the two providers and swaps the shared manager, storing the new one
 * before changed goes out so that listeners already read it.
 */
#include "domain/audio/chunks/chunk_providers.h"

namespace corvella {

void ChunkManagerState::publish(std::shared_ptr<ChunkManager> manager)
{
    if (manager == m_manager) {
        return;
    }
    m_manager = std::move(manager);
    Q_EMIT changed();
}

const Provider<ChunkManagerState> chunkManagerProvider{"chunkManagerProvider", [](ProviderScope &) {
    return std::make_unique<ChunkManagerState>();
}};

const Provider<ChunkJoiner> chunkJoinerProvider{"chunkJoinerProvider", [](ProviderScope &) {
    return std::make_unique<ChunkJoiner>();
}};

} // namespace corvella
