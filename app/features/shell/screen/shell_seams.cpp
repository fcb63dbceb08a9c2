#include "features/shell/screen/shell_seams.h"

#include "core/app_listeners/upload_services.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

ShellSlots::ShellSlots(QObject *parent)
    : QObject(parent)
    , recordButton(QStringLiteral("qrc:/qt/qml/Corvella/Shell/PlainRecordButton.qml"))
    , recordSlot(QStringLiteral("qrc:/qt/qml/Corvella/Shell/PlainRecordSlot.qml"))
    , recorderPanel(QStringLiteral("qrc:/qt/qml/Corvella/Shell/EmptyRecorderPanel.qml"))
    , dock(QStringLiteral("qrc:/qt/qml/Corvella/Shell/EmptyRecorderPanel.qml"))
{
}

const Provider<ShellSlots> shellSlotsProvider{"shellSlotsProvider", [](ProviderScope &) {
    return std::make_unique<ShellSlots>();
}};

ShellRecordFlow::ShellRecordFlow(Start start, QObject *parent)
    : QObject(parent)
    , m_start(std::move(start))
{
}

QCoro::Task<bool> ShellRecordFlow::start() const
{
    if (!m_start)
        co_return false;
    const bool started = co_await m_start();
    co_return started;
}

namespace {

QCoro::Task<bool> startSessionDirectly(QPointer<ProviderScope> scope)
{
    if (!scope)
        co_return false;
    try {
        auto starting = recordingNotifier(*scope).startRecording();
        co_await std::move(starting);
        co_return true;
    } catch (...) {
        logLine(QStringLiteral("Shell"), QStringLiteral("start recording failed: ") + currentExceptionText());
        co_return false;
    }
}

} // namespace

const Provider<ShellRecordFlow> shellRecordFlowProvider{"shellRecordFlowProvider", [](ProviderScope &scope) {
    QPointer<ProviderScope> owner(&scope);
    return std::make_unique<ShellRecordFlow>([owner]() { return startSessionDirectly(owner); });
}};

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
