/*
 * Connects the shell's recorder seams to the recording feature by overriding two providers. One
 * hands the shell the QML addresses of its recorder views; the other hands it a callable that
 * starts a recording through the active RecordFlow. The callable looks the flow up on each call,
 * because the views that bring it may come later than the override.
 */
#include "shell_recorder.h"

#include "active_record_flow.h"
#include "features/recording/record_flow/record_flow.h"
#include "core/recording_strip/recording_state.h"
#include "features/shell/screen/shell_seams.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

// Any status other than idle counts, not only a running recording.
bool recordingUnderWay(ProviderScope &scope)
{
    return scope.read(recordingStateProvider).state().status != RecordingStatus::idle;
}

QCoro::Task<bool> startThroughFlow(QPointer<ProviderScope> scope)
{
    if (!scope)
        co_return false;
    QPointer<RecordFlow> flow = scope->read(activeRecordFlowProvider).flow();
    if (!flow) {
        // The shell's views are not up yet: nothing may start without the flow's checks.
        logLine(QStringLiteral("Shell"), QStringLiteral("record asked before the record flow exists; nothing started"));
        co_return false;
    }
    try {
        auto tapping = flow->onRecordTap();
        co_await std::move(tapping);
    } catch (...) {
        logLine(QStringLiteral("Shell"), QStringLiteral("record flow failed: ") + currentExceptionText());
        co_return false;
    }
    // The flow's tap gives no result used here, so success is read from the recording state
    // afterwards. The scope may have gone during the wait, hence the second check before it is
    // dereferenced.
    co_return scope && recordingUnderWay(*scope);
}

} // namespace

void installShellRecorder(ProviderScope &scope)
{
    scope.overrideWith(shellSlotsProvider, [](ProviderScope &) -> std::unique_ptr<ShellSlots> {
        auto views = std::make_unique<ShellSlots>();
        views->recordButton = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/ShellRecorder/ShellRecordButton.qml"));
        views->recorderPanel = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/ShellRecorder/ShellRecorderPanel.qml"));
        views->recordFlowHost = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/ShellRecorder/RecordFlowHost.qml"));
        return views;
    });
    scope.overrideWith(shellRecordFlowProvider, [](ProviderScope &owner) -> std::unique_ptr<ShellRecordFlow> {
        // The callable may be kept longer than the scope; with a QPointer a late call returns
        // false instead of reaching a destroyed object.
        QPointer<ProviderScope> scope(&owner);
        return std::make_unique<ShellRecordFlow>([scope]() { return startThroughFlow(scope); });
    });
}

} // namespace corvella
