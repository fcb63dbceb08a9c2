/*
 * The provider's default opener drops beforeShowing without running it, since no sheet shows; a
 * caller must not rely on that callback to finish work it has begun.
 */
#include "core/note_audio_sheets/audio_trim_sheet_opener.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

AudioTrimSheetOpener::~AudioTrimSheetOpener() = default;

void AudioTrimSheetOpener::open(QPointer<QQuickItem>, QString, bool, std::function<void()>)
{
    logLine(QStringLiteral("notes"), QStringLiteral("trimming a note's audio is not available yet"));
}

const Provider<AudioTrimSheetOpener> audioTrimSheetOpenerProvider{"audioTrimSheetOpenerProvider", [](ProviderScope &) {
    return std::make_unique<AudioTrimSheetOpener>();
}};

} // namespace corvella
