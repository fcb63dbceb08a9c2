#include "domain/tasks/link/tasks_sync_link.h"

#include "domain/notes/sync/tasks_sync_access.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

// The to-do list behind the note sync. The to-dos queue their offline changes through the app's one
// OfflineWriter, whose hook the note sync sets as well, so a queued to-do change already reaches it.
class TasksListSync final : public TasksSyncAccess
{
public:
    explicit TasksListSync(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    void setOnOutboxChanged(OutboxHook) override { }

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
};

} // namespace

void installTasksSyncAccess(ProviderScope &scope)
{
    scope.overrideWith(tasksSyncAccessProvider, [](ProviderScope &scope) -> std::unique_ptr<TasksSyncAccess> {
        return std::make_unique<TasksListSync>(scope);
    });
}

} // namespace corvella
