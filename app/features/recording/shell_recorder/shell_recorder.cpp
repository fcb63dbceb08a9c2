/*
 * Fills the shell's view slots with QML addresses and supplies the control through which C++
 * starts and finishes recordings. A start looks up the current flow in activeRecordFlowProvider,
 * awaits its tap handler and then judges success from the recording state. A finish goes to the
 * panel controller. The scope and the flow are held by weak pointers, as either may go while a
 * coroutine is suspended.
 */
#include "features/recording/shell_recorder/shell_recorder.h"

#include "core/recording_strip/recording_state.h"
#include "core/shell_slots/shell_slots.h"
#include "domain/capture/recording_flow_control.h"
#include "features/recording/panel/recording_panel_provider.h"
#include "features/recording/record_flow/record_flow.h"
#include "features/recording/shell_recorder/active_record_flow.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Shell");

bool recordingUnderWay(ProviderScope &scope)
{
    return scope.read(recordingStateProvider).state().status != RecordingStatus::idle;
}

// Every start goes through the record flow the shell's views made, and a finish through the recorder panel.
class RecordFlowControl final : public RecordingFlowControl
{
public:
    explicit RecordFlowControl(ProviderScope &scope)
        : m_scope(&scope)
    {
    }

    // True means that a recording is under way once the tap handler has ended, even one that ran
    // before the call. A missing flow, a handler that throws or a scope that has gone gives false.
    QCoro::Task<bool> start() override
    {
        // The local copy lives in the coroutine frame, so the check after the await does not touch
        // this object, which may be gone by then.
        QPointer<ProviderScope> scope = m_scope;
        if (!scope)
            co_return false;
        QPointer<RecordFlow> flow = scope->read(activeRecordFlowProvider).flow();
        if (!flow) {
            // The shell's views are not up yet: nothing may start without the flow's checks.
            logLine(kTag, QStringLiteral("record asked before the record flow exists; nothing started"));
            co_return false;
        }
        try {
            auto tapping = flow->onRecordTap();
            co_await std::move(tapping);
        } catch (...) {
            logLine(kTag, QStringLiteral("record flow failed: ") + currentExceptionText());
            co_return false;
        }
        co_return scope && recordingUnderWay(*scope);
    }

    // Errors of the panel's finish reach the caller, unlike those of the tap handler in start,
    // which are logged and turned into false.
    QCoro::Task<> finishWithoutAsking() override
    {
        QPointer<ProviderScope> scope = m_scope;
        if (!scope)
            co_return;
        auto finishing = scope->read(recordingPanelControllerProvider).finishWithoutAsking();
        co_await std::move(finishing);
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

void installShellRecorder(ProviderScope &scope)
{
    // The addresses are plain strings, so a QML file that is moved or renamed shows up only at run
    // time.
    scope.overrideWith(shellSlotsProvider, [](ProviderScope &) -> std::unique_ptr<ShellSlots> {
        auto views = std::make_unique<ShellSlots>();
        views->recordButton = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/ShellRecorder/ShellRecordButton.qml"));
        // The sidebar's record slot is the desktop's own, with the live state of a take or an import.
        views->recordSlot = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Mac/MacRecordSlot.qml"));
        views->recorderPanel = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/ShellRecorder/ShellRecorderPanel.qml"));
        views->dock = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/RecordingDock/RecordingDockSlot.qml"));
        views->recordFlowHost = QUrl(QStringLiteral("qrc:/qt/qml/Corvella/ShellRecorder/RecordFlowHost.qml"));
        return views;
    });
    scope.overrideWith(recordingFlowControlProvider, [](ProviderScope &owner) -> std::unique_ptr<RecordingFlowControl> {
        return std::make_unique<RecordFlowControl>(owner);
    });
}

} // namespace corvella
