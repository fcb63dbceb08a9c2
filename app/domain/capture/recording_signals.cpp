#include "domain/capture/recording_signals.h"

#include "providers/provider_scope.h"

namespace corvella {

void RecordingFinishing::set(bool value)
{
    if (value == m_value) {
        return;
    }
    m_value = value;
    Q_EMIT changed();
}

void RecordingSavedNote::publish(std::optional<QString> noteId)
{
    m_noteId = std::move(noteId);
    Q_EMIT published();
}

const Provider<RecordingFinishing> recordingFinishingProvider{"recordingFinishingProvider",
    [](ProviderScope &) { return std::make_unique<RecordingFinishing>(); }};
const Provider<RecordingSavedNote> recordingSavedNoteProvider{"recordingSavedNoteProvider",
    [](ProviderScope &) { return std::make_unique<RecordingSavedNote>(); }};

} // namespace corvella
