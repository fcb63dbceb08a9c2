// The host's question whether the app may quit now, and the wait for a recording's save before it does.

#include "features/mac/bridge/mac_quit_steps.h"
#include "features/mac/bridge/mac_shell_bridge.h"

#include "core/state/request_counter.h"
#include "domain/capture/recording_signals.h"

#include <QCoroTimer>
#include <QElapsedTimer>

namespace corvella {

namespace {

QCoro::Task<> bridgeSleep(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

} // namespace

bool MacShellBridge::saving() const
{
    return m_scope
        && (status() != RecordingStatus::idle || m_scope->read(recordingFinishingProvider).value());
}

QCoro::Task<> MacShellBridge::untilSaved()
{
    QPointer<MacShellBridge> self(this);
    const std::chrono::milliseconds poll = m_timings.savePoll;
    QElapsedTimer waited;
    waited.start();
    const qint64 deadline = m_timings.saveDeadline.count();
    co_await bridgeSleep(m_timings.saveFirstLook);
    // The save runs through the recorder's state machine, which tells nobody when it is done: look again
    // until it is, or until the host would not wait any longer.
    while (self && !self->m_disposed && waited.elapsed() < deadline) {
        if (!self->saving())
            co_return;
        co_await bridgeSleep(poll);
    }
}

QCoro::Task<bool> MacShellBridge::confirmQuit()
{
    QPointer<MacShellBridge> self(this);
    QPointer<MacQuitSteps> steps(&m_scope->read(macQuitStepsProvider));
    if (status() == RecordingStatus::idle) {
        // A recording finished a moment ago may still be saving: quitting now would cut it.
        if (saving()) {
            showWindow();
            co_await untilSaved();
        }
        if (!self || !steps)
            co_return true;
        co_await steps->handOverSaves();
        if (!self || self->m_disposed || !steps)
            co_return true;
        const int uploads = co_await steps->uploadsLeft();
        if (uploads <= 0 || !self || !steps)
            co_return true;
        self->showWindow();
        QVariantMap question = macQuitWhileUploadingQuestion(uploads);
        co_return co_await steps->ask(question);
    }
    showWindow();
    QVariantMap question = macQuitWhileRecordingQuestion();
    const bool finish = co_await steps->ask(question);
    if (!finish || !self || self->m_disposed)
        co_return false;
    self->m_scope->read(finishRecordingRequestProvider).bump();
    co_await self->untilSaved();
    if (self && !self->m_disposed && steps)
        co_await steps->handOverSaves();
    co_return true;
}

} // namespace corvella
