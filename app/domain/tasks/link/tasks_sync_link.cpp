#include "domain/tasks/link/tasks_sync_link.h"

#include "domain/notes/sync/tasks_sync_access.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

// The to-do list behind the note sync. The list writes its changes to the backend directly, so nothing of it
// waits in the outbox yet; the hook is kept for when it does.
class TasksListSync final : public TasksSyncAccess
{
public:
    explicit TasksListSync(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    void setOnOutboxChanged(OutboxHook hook) override { m_onOutboxChanged = std::move(hook); }

    QCoro::Task<> refresh() override
    {
        if (!m_scope)
            co_return;
        QPointer<TasksNotifier> tasks(&m_scope->read(tasksProvider));
        auto refreshing = tasks->refresh();
        co_await std::move(refreshing);
    }

private:
    QPointer<ProviderScope> m_scope;
    OutboxHook m_onOutboxChanged;
};

} // namespace

void installTasksSyncAccess(ProviderScope &scope)
{
    scope.overrideWith(tasksSyncAccessProvider, [](ProviderScope &scope) -> std::unique_ptr<TasksSyncAccess> {
        return std::make_unique<TasksListSync>(scope);
    });
}

} // namespace corvella
