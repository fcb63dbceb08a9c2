/*
 * Default bodies behind two overridable seams. The transcription source keeps no state: each call
 * is passed to the matching app-wide provider in the scope it is handed, while the style lookup
 * answers that it knows no name. Both are themselves reached through providers.
 */
#include "features/notes/player_bar/transcribe_seams.h"

#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/audio/self_heal/self_heal_providers.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

BarTranscriptionSource::~BarTranscriptionSource() = default;

ProviderWatch<VoiceMemoTranscribeNotifier> BarTranscriptionSource::watch(ProviderScope &scope, const QString &noteId)
{
    return scope.watch(voiceMemoTranscribeProvider, noteId);
}

VoiceMemoSaveManager *BarTranscriptionSource::saves(ProviderScope &scope)
{
    // Borrowed, not handed over: the manager belongs to its provider. This version never gives
    // null, but an override may.
    return &scope.read(voiceMemoSaveManagerProvider);
}

MissingCloudAudio *BarTranscriptionSource::missing(ProviderScope &scope)
{
    return &scope.read(missingCloudAudioProvider);
}

const Provider<BarTranscriptionSource> barTranscriptionSourceProvider{"barTranscriptionSourceProvider", [](ProviderScope &) {
    return std::make_unique<BarTranscriptionSource>();
}};

StyleNames::~StyleNames() = default;

std::optional<QString> StyleNames::nameOf(const QString &) const
{
    return std::nullopt;
}

const Provider<StyleNames> styleNamesProvider{"styleNamesProvider", [](ProviderScope &) {
    return std::make_unique<StyleNames>();
}};

} // namespace corvella
