/*
 * Holds one flag and signals real changes after storing them: from false, calling set(true) twice
 * emits changed() once.
 */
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

const Provider<RecordingFinishing> recordingFinishingProvider{"recordingFinishingProvider",
    [](ProviderScope &) { return std::make_unique<RecordingFinishing>(); }};

} // namespace corvella
