#include "features/notes/append/append_recorder.h"

#include "features/recording/panel/recording_panel_controller.h"
#include "features/recording/panel/recording_panel_provider.h"
#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

AppendRecorder::~AppendRecorder() = default;

namespace {

class SessionRecorder : public AppendRecorder
{
public:
    SessionRecorder(RecordingNotifier &recording, RecordingPanelController &panel)
        : m_recording(&recording)
        , m_panel(&panel)
    {
        connect(m_recording, &RecordingStateNotifier::stateChanged, this, &AppendRecorder::stateChanged);
    }

    RecordingState state() const override { return m_recording ? m_recording->state() : RecordingState{}; }
    QCoro::Task<> start() override
    {
        QPointer<RecordingNotifier> recording = m_recording;
        if (recording)
            co_await recording->startRecording();
    }
    QCoro::Task<> pause() override
    {
        QPointer<RecordingNotifier> recording = m_recording;
        if (recording)
            co_await recording->pauseRecording();
    }
    QCoro::Task<> resume() override
    {
        QPointer<RecordingNotifier> recording = m_recording;
        if (recording)
            co_await recording->resumeRecording();
    }
    QCoro::Task<std::optional<QByteArray>> stopWhole() override
    {
        // The panel joins the parts the take was cut into, so that a long append keeps all of them.
        QPointer<RecordingPanelController> panel = m_panel;
        if (!panel)
            co_return std::nullopt;
        co_return co_await panel->takeWholeRecording();
    }
    QCoro::Task<> discard() override
    {
        QPointer<RecordingNotifier> recording = m_recording;
        if (recording)
            co_await recording->discardRecording();
    }

private:
    QPointer<RecordingNotifier> m_recording;
    QPointer<RecordingPanelController> m_panel;
};

} // namespace

std::unique_ptr<AppendRecorder> sessionAppendRecorder(RecordingNotifier &recording, RecordingPanelController &panel)
{
    return std::make_unique<SessionRecorder>(recording, panel);
}

std::unique_ptr<AppendRecorder> sessionAppendRecorder(ProviderScope &scope)
{
    try {
        return sessionAppendRecorder(recordingNotifier(scope), scope.read(recordingPanelControllerProvider));
    } catch (const std::logic_error &) {
        return nullptr;
    }
}

} // namespace corvella
