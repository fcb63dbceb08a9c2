/*
 * Supplies the provider's default opener: show ignores the item and writes one log line, so
 * without an override the request brings no visible change.
 */
#include "core/note_audio_sheets/recording_tips_opener.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

RecordingTipsOpener::~RecordingTipsOpener() = default;

void RecordingTipsOpener::show(QPointer<QQuickItem>)
{
    logLine(QStringLiteral("notes"), QStringLiteral("the recording tips are not available"));
}

const Provider<RecordingTipsOpener> recordingTipsOpenerProvider{"recordingTipsOpenerProvider", [](ProviderScope &) {
    return std::make_unique<RecordingTipsOpener>();
}};

} // namespace corvella
