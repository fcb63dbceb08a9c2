#pragma once

#include "domain/audio/chunks/chunk_joiner.h"
#include "domain/audio/chunks/chunk_manager.h"
#include "providers/provider_scope.h"

#include <QObject>

#include <memory>

namespace corvella {

// The chunk session of the take being recorded, if any. The recorder publishes the manager it made when a take
// starts and clears it once the session is cleaned up.
class ChunkManagerState : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    ChunkManager *manager() const { return m_manager.get(); }
    // Takes the manager over (none clears). Emits changed when a different one is published.
    void publish(std::shared_ptr<ChunkManager> manager);
    std::shared_ptr<ChunkManager> shared() const { return m_manager; }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<ChunkManager> m_manager;
};

extern const Provider<ChunkManagerState> chunkManagerProvider;

extern const Provider<ChunkJoiner> chunkJoinerProvider;

} // namespace corvella
