/*
 * Supplies the provider's default opener, whose show ignores the item and the note and only writes
 * a log line, so a request made before an override is harmless.
 */
#include "core/note_audio_sheets/audio_diagnostics_opener.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

AudioDiagnosticsOpener::~AudioDiagnosticsOpener() = default;

void AudioDiagnosticsOpener::show(QPointer<QQuickItem>, QString)
{
    logLine(QStringLiteral("notes"), QStringLiteral("audio diagnostics are not available yet"));
}

const Provider<AudioDiagnosticsOpener> audioDiagnosticsOpenerProvider{"audioDiagnosticsOpenerProvider", [](ProviderScope &) {
    return std::make_unique<AudioDiagnosticsOpener>();
}};

} // namespace corvella
