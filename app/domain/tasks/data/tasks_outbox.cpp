/*
 * Registers the replayer for queued to-do changes under the same entity TasksRepository queues
 * them with, from a namespace-level constant's initializer.
 */
#include "domain/tasks/data/tasks_outbox.h"

#include "domain/tasks/data/tasks_repository.h"

namespace corvella {
namespace {

const OutboxReplayerRegistration tasksRegistration(registerTasksOutboxReplayers);

} // namespace

void registerTasksOutboxReplayers(OutboxReplayers &replayers)
{
    replayers.add(TasksRepository::kOutboxEntity, plainRowReplayer(QStringLiteral("tasks")));
}

} // namespace corvella
