/*
 * Adapts the app's recording session to the AppendRecorder interface. State, start, pause, resume
 * and discard go to the recording notifier, while the whole take comes from the collector. Both
 * are held by guarded pointers, so a call made after one is gone does nothing or gives an empty
 * result.
 */
#include "features/notes/append/append_recorder.h"

#include "domain/capture/recording_notifier.h"
#include "domain/capture/recording_session.h"
#include "domain/capture/whole_take_collector.h"
#include "providers/provider_scope.h"

#include <QPointer>

namespace corvella {

AppendRecorder::~AppendRecorder() = default;

namespace {

class SessionRecorder : public AppendRecorder
{
public:
    SessionRecorder(RecordingNotifier &recording, WholeTakeCollector &wholeTake)
        : m_recording(&recording)
        , m_wholeTake(&wholeTake)
    {
        // The session's signal is passed on as this object's own, so listeners need only the
        // interface.
        connect(m_recording, &RecordingStateNotifier::stateChanged, this, &AppendRecorder::stateChanged);
    }

    RecordingState state() const override { return m_recording ? m_recording->state() : RecordingState{}; }
    QCoro::Task<> start() override
    {
        // A local copy lives in the coroutine's frame, so the call does not depend on this adapter
        // after it suspends. The other actions do the same.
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
        // The parts the take was cut into are joined, so that a long append keeps all of them.
        QPointer<WholeTakeCollector> wholeTake = m_wholeTake;
        // A missing collector reads the same to the caller as a take that kept nothing.
        if (!wholeTake)
            co_return std::nullopt;
        co_return co_await wholeTake->takeWholeRecording();
    }
    QCoro::Task<> discard() override
    {
        QPointer<RecordingNotifier> recording = m_recording;
        if (recording)
            co_await recording->discardRecording();
    }

private:
    QPointer<RecordingNotifier> m_recording;
    QPointer<WholeTakeCollector> m_wholeTake;
};

} // namespace

std::unique_ptr<AppendRecorder> sessionAppendRecorder(RecordingNotifier &recording, WholeTakeCollector &wholeTake)
{
    return std::make_unique<SessionRecorder>(recording, wholeTake);
}

std::unique_ptr<AppendRecorder> sessionAppendRecorder(ProviderScope &scope)
{
    // Both lookups stand inside the try: a logic_error from either means no recorder, and the
    // caller must check for null. Other exception types pass through.
    try {
        // The session is looked up first: the collector's provider cannot be made without it.
        RecordingNotifier &recording = recordingNotifier(scope);
        return sessionAppendRecorder(recording, scope.read(wholeTakeCollectorProvider));
    } catch (const std::logic_error &) {
        return nullptr;
    }
}

} // namespace corvella
