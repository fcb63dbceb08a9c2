#include "core/recording_strip/recording_state.h"

namespace corvella {

RecordingState RecordingState::copyWith(const RecordingStateChanges &changes) const
{
    RecordingState copy = *this;
    auto take = [](auto &field, const auto &change) {
        if (change)
            field = *change;
    };
    take(copy.status, changes.status);
    take(copy.elapsed, changes.elapsed);
    take(copy.amplitude, changes.amplitude);
    take(copy.isSpeechDetected, changes.isSpeechDetected);
    take(copy.silenceDuration, changes.silenceDuration);
    take(copy.silenceAutoPaused, changes.silenceAutoPaused);
    take(copy.lowVolumeDetected, changes.lowVolumeDetected);
    take(copy.everSpeechDetected, changes.everSpeechDetected);
    take(copy.amplitudeSamplingSuspended, changes.amplitudeSamplingSuspended);
    take(copy.captureStalled, changes.captureStalled);
    take(copy.callPaused, changes.callPaused);
    take(copy.levelDb, changes.levelDb);
    take(copy.tooLoudDetected, changes.tooLoudDetected);
    take(copy.inputRoute, changes.inputRoute);
    return copy;
}

void RecordingStateNotifier::setState(const RecordingState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

const Provider<RecordingStateNotifier> recordingStateProvider{"recordingStateProvider",
    [](ProviderScope &) { return std::make_unique<RecordingStateNotifier>(); }};

const Provider<RequestCounter> returnToRecorderRequestProvider{"returnToRecorderRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};
const Provider<RequestCounter> recorderExpandRequestProvider{"recorderExpandRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};
const Provider<RequestCounter> startRecordingRequestProvider{"startRecordingRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};
const Provider<RequestCounter> finishRecordingRequestProvider{"finishRecordingRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};

} // namespace corvella
