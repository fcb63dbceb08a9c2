/*
 * Supplies the default to-do access, which drops the hook it is given and finishes a refresh at
 * once, so callers always have an object.
 */
#include "domain/notes/sync/tasks_sync_access.h"

namespace corvella {
namespace {

class NoTasksSync : public TasksSyncAccess
{
public:
    void setOnOutboxChanged(OutboxHook) override { }
    QCoro::Task<> refresh() override { co_return; }
};

} // namespace

const Provider<TasksSyncAccess> tasksSyncAccessProvider{"tasksSyncAccessProvider",
    [](ProviderScope &) -> std::unique_ptr<TasksSyncAccess> { return std::make_unique<NoTasksSync>(); }};

} // namespace corvella
