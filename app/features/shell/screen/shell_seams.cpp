#include "features/shell/screen/shell_seams.h"

#include "core/app_listeners/upload_services.h"

#include <QPointer>

namespace corvella {

const Provider<ShellNeighbours> shellNeighboursProvider{"shellNeighboursProvider", [](ProviderScope &scope) {
    auto neighbours = std::make_unique<ShellNeighbours>();
    // The audio import's state: the shell reads it again whenever it changes.
    QPointer<ProviderScope> owner(&scope);
    auto import = [owner]() -> AudioImportNotifier * { return owner ? &owner->read(audioImportProvider) : nullptr; };
    QObject::connect(import(), &AudioImportNotifier::stateChanged, neighbours.get(), &ShellNeighbours::notifyChanged);
    neighbours->resyncReminders = [](const QString &) {};
    neighbours->initPush = [] {};
    neighbours->profileLoaded = [] { return false; };
    neighbours->profileInError = [] { return false; };
    neighbours->refreshProfile = [] {};
    neighbours->reloadProfile = [] {};
    neighbours->tasksInError = [] { return false; };
    neighbours->refreshTasks = [] {};
    neighbours->reloadTasks = [] {};
    // An import under way, or showing its result, keeps the shell busy as a recording does.
    neighbours->importBusy = [import] {
        const AudioImportNotifier *notifier = import();
        return notifier && notifier->state().step != AudioImportStep::idle;
    };
    neighbours->attachOrphanImport = [import] {
        if (AudioImportNotifier *notifier = import())
            QCoro::connect(notifier->attachIfOrphanJobExists(), notifier, [](bool) {});
    };
    neighbours->pollImport = [import] {
        if (AudioImportNotifier *notifier = import())
            QCoro::connect(notifier->pollActiveJob(), notifier, [] {});
    };
    neighbours->showAllNotesMap = [] {};
    neighbours->sendMapCommand = [](const QString &) {};
    neighbours->mapOpen = [] { return false; };
    neighbours->updateWaiting = [] { return false; };
    neighbours->latestVersion = [] { return QString(); };
    neighbours->runFirstRunChain = [](std::function<bool()>) {};
    return neighbours;
}};

} // namespace corvella
