#pragma once

#include "domain/audio/chunks/chunk_manager.h"
#include "domain/audio/chunks/chunk_session_environment.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace corvella {

// Finds a take again after the app died: the newest chunk session folder with readable metadata in the private
// temporary folder, plus the part that was being recorded when it died, handed over as a ChunkManager that
// carries the take on.
class ChunkSessionRecovery
{
public:
    explicit ChunkSessionRecovery(ChunkSessionEnvironment environment = {});

    // The newest session a dead app left behind, or none. Never throws. The search keeps what it needs of this
    // object, which may be gone before it ends.
    QCoro::Task<std::unique_ptr<ChunkManager>> recoverNewestSession() const;

private:
    ChunkSessionEnvironment m_environment;
};

} // namespace corvella
