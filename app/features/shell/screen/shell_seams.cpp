#include "features/shell/screen/shell_seams.h"

#include "core/app_listeners/upload_services.h"
#include "core/app_update/app_update_provider.h"
#include "core/push/push_service.h"
#include "domain/note_maps/map_commands.h"
#include "domain/note_maps/note_constellation.h"
#include "domain/profile/state/profile_notifier.h"
#include "domain/reminders/scheduler_reminder_cancellation.h"
#include "domain/tasks/state/tasks_notifier.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

// A refresh started without waiting: a failed load keeps the profile there was, and is only logged.
QCoro::Task<> refreshShellProfile(QPointer<ProfileNotifier> profiles)
{
    try {
        if (profiles)
            co_await profiles->refreshProfile();
    } catch (...) {
        logLine(QStringLiteral("Profile"), QStringLiteral("refresh failed: ") + currentExceptionText());
    }
}

// The audio import's state, which the shell reads again whenever it changes, and the to-do list, which the
// shell refreshes when the app comes back, the profile and the push registration; the other areas are not there.
class ImportAndTasksNeighbours final : public ShellNeighbours
{
public:
    explicit ImportAndTasksNeighbours(ProviderScope &scope)
        : m_scope(&scope)
    {
        connect(import(), &AudioImportNotifier::stateChanged, this, &ShellNeighbours::notifyChanged);
        connect(maps(), &MapCommands::openMapsChanged, this, &ShellNeighbours::notifyChanged);
        // The bottom bar's update badge and hint follow the backend's verdict.
        if (AppUpdateNotifier *updates = appUpdates())
            connect(updates, &AppUpdateNotifier::valueChanged, this, &ShellNeighbours::notifyChanged);
    }

    void resyncReminders(const QString &languageCode) override
    {
        if (m_scope)
            startReminderResync(*m_scope, languageCode);
    }
    void initPush() override
    {
        if (!m_scope)
            return;
        PushService &push = m_scope->read(pushServiceProvider);
        QCoro::connect(push.init(), &push, [] {});
    }
    bool profileLoaded() const override
    {
        const ProfileNotifier *notifier = profiles();
        return notifier && notifier->profile().has_value();
    }
    bool profileInError() const override
    {
        const ProfileNotifier *notifier = profiles();
        return notifier && notifier->state().hasError();
    }
    void refreshProfile() override
    {
        if (ProfileNotifier *notifier = profiles())
            QCoro::connect(refreshShellProfile(notifier), notifier, [] {});
    }
    // From scratch: the notifier is made again, and its build loads the row.
    void reloadProfile() override
    {
        if (!m_scope)
            return;
        m_scope->invalidate(profileProvider);
        profiles();
    }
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

    void showAllNotesMap() override
    {
        if (m_scope)
            m_scope->read(noteConstellationProvider).show();
    }
    // The map commands go to the open maps; the window menu and the keys follow what is open.
    void sendMapCommand(const QString &id) override
    {
        if (MapCommands *bus = maps())
            bus->send(id);
    }
    bool mapOpen() const override
    {
        const MapCommands *bus = maps();
        return bus && bus->isOpen();
    }
    bool mapFold() const override
    {
        const MapCommands *bus = maps();
        return !bus || bus->fold();
    }
    bool updateWaiting() const override
    {
        const AppUpdateNotifier *updates = appUpdates();
        if (!updates || !updates->value())
            return false;
        const AppUpdateState state = updates->value()->state();
        return state == AppUpdateState::available || state == AppUpdateState::grace;
    }
    QString latestVersion() const override
    {
        const AppUpdateNotifier *updates = appUpdates();
        return updates && updates->value() ? updates->value()->latestVersion.value_or(QString()) : QString();
    }

private:
    MapCommands *maps() const { return m_scope ? &m_scope->read(mapCommandsProvider) : nullptr; }
    AudioImportNotifier *import() const { return m_scope ? &m_scope->read(audioImportProvider) : nullptr; }
    // None where it cannot be made (a scope without a backend, as a view test's).
    ProfileNotifier *profiles() const
    {
        try {
            return m_scope ? &m_scope->read(profileProvider) : nullptr;
        } catch (...) {
            return nullptr;
        }
    }
    TasksNotifier *tasks() const { return m_scope ? &m_scope->read(tasksProvider) : nullptr; }
    // None where it cannot be made (a scope without a backend, as a view test's).
    AppUpdateNotifier *appUpdates() const
    {
        try {
            return m_scope ? &m_scope->read(appUpdateProvider) : nullptr;
        } catch (...) {
            return nullptr;
        }
    }

    QPointer<ProviderScope> m_scope;
};

} // namespace

const Provider<ShellNeighbours> shellNeighboursProvider{"shellNeighboursProvider",
    [](ProviderScope &scope) -> std::unique_ptr<ShellNeighbours> { return std::make_unique<ImportAndTasksNeighbours>(scope); }};

} // namespace corvella
