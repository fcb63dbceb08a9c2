#include "features/shell/screen/shell_seams.h"

#include "core/app_listeners/upload_services.h"
#include "core/push/push_service.h"
#include "domain/tasks/state/tasks_notifier.h"

#include <QPointer>

namespace corvella {

namespace {

// The audio import's state, which the shell reads again whenever it changes, and the to-do list, which the
// shell refreshes when the app comes back, and the push registration; the other areas are not there.
class ImportAndTasksNeighbours final : public ShellNeighbours
{
public:
    explicit ImportAndTasksNeighbours(ProviderScope &scope)
        : m_scope(&scope)
    {
        connect(import(), &AudioImportNotifier::stateChanged, this, &ShellNeighbours::notifyChanged);
    }

    void resyncReminders(const QString &) override {}
    void initPush() override
    {
        if (!m_scope)
            return;
        PushService &push = m_scope->read(pushServiceProvider);
        QCoro::connect(push.init(), &push, [] {});
    }
    bool profileLoaded() const override { return false; }
    bool profileInError() const override { return false; }
    void refreshProfile() override {}
    void reloadProfile() override {}
    // The list is read when the shell first asks, not when the shell is made: a scope without a session
    // (a view test's) never needs it.
    bool tasksInError() const override
    {
        const TasksNotifier *list = tasks();
        return list && list->state().hasError();
    }
    void refreshTasks() override
    {
        if (TasksNotifier *list = tasks())
            QCoro::connect(list->refresh(), list, [] {});
    }
    // The kept lists only stand in until a read: reading again from the server is what a reload needs.
    void reloadTasks() override { refreshTasks(); }

    // An import under way, or showing its result, keeps the shell busy as a recording does.
    bool importBusy() const override
    {
        const AudioImportNotifier *notifier = import();
        return notifier && notifier->state().step != AudioImportStep::idle;
    }

    void attachOrphanImport() override
    {
        if (AudioImportNotifier *notifier = import())
            QCoro::connect(notifier->attachIfOrphanJobExists(), notifier, [](bool) {});
    }

    void pollImport() override
    {
        if (AudioImportNotifier *notifier = import())
            QCoro::connect(notifier->pollActiveJob(), notifier, [] {});
    }

    void showAllNotesMap() override {}
    void sendMapCommand(const QString &) override {}
    bool mapOpen() const override { return false; }
    bool updateWaiting() const override { return false; }
    QString latestVersion() const override { return {}; }

private:
    AudioImportNotifier *import() const { return m_scope ? &m_scope->read(audioImportProvider) : nullptr; }
    TasksNotifier *tasks() const { return m_scope ? &m_scope->read(tasksProvider) : nullptr; }

    QPointer<ProviderScope> m_scope;
};

} // namespace

const Provider<ShellNeighbours> shellNeighboursProvider{"shellNeighboursProvider",
    [](ProviderScope &scope) -> std::unique_ptr<ShellNeighbours> { return std::make_unique<ImportAndTasksNeighbours>(scope); }};

} // namespace corvella
