#include "features/shell/screen/shell_seams.h"

#include "core/app_listeners/upload_services.h"

#include <QPointer>

namespace corvella {

namespace {

// The audio import's state, which the shell reads again whenever it changes; the other areas are not there.
class ImportOnlyNeighbours final : public ShellNeighbours
{
public:
    explicit ImportOnlyNeighbours(ProviderScope &scope)
        : m_scope(&scope)
    {
        connect(import(), &AudioImportNotifier::stateChanged, this, &ShellNeighbours::notifyChanged);
    }

    void resyncReminders(const QString &) override {}
    void initPush() override {}
    bool profileLoaded() const override { return false; }
    bool profileInError() const override { return false; }
    void refreshProfile() override {}
    void reloadProfile() override {}
    bool tasksInError() const override { return false; }
    void refreshTasks() override {}
    void reloadTasks() override {}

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
    void runFirstRunChain(std::function<bool()>) override {}

private:
    AudioImportNotifier *import() const { return m_scope ? &m_scope->read(audioImportProvider) : nullptr; }

    QPointer<ProviderScope> m_scope;
};

} // namespace

const Provider<ShellNeighbours> shellNeighboursProvider{"shellNeighboursProvider",
    [](ProviderScope &scope) -> std::unique_ptr<ShellNeighbours> { return std::make_unique<ImportOnlyNeighbours>(scope); }};

} // namespace corvella
