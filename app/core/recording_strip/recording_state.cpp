#include "core/recording_strip/recording_state.h"

namespace corvella {

void RecordingStateNotifier::setState(const RecordingState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

void SidePagesNotifier::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    emit openChanged();
}

const Provider<RecordingStateNotifier> recordingStateProvider{"recordingStateProvider",
    [](ProviderScope &) { return std::make_unique<RecordingStateNotifier>(); }};
const Provider<SidePagesNotifier> sidePagesProvider{"sidePagesProvider",
    [](ProviderScope &) { return std::make_unique<SidePagesNotifier>(); }};
const Provider<RequestCounter> returnToRecorderRequestProvider{"returnToRecorderRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};
const Provider<RequestCounter> recorderExpandRequestProvider{"recorderExpandRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};
const Provider<RequestCounter> startRecordingRequestProvider{"startRecordingRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};
const Provider<RequestCounter> finishRecordingRequestProvider{"finishRecordingRequestProvider",
    [](ProviderScope &) { return std::make_unique<RequestCounter>(); }};

} // namespace corvella
