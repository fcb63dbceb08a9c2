#pragma once

#include "core/sync/outbox_replayers.h"

namespace corvella {

// Registers the replayer of queued to-do changes (entity "task"): an upsert on "id" of the whole row made
// offline, and updates and deletes of the row the target names.
void registerTasksOutboxReplayers(OutboxReplayers &replayers);

} // namespace corvella
