/*
 * Answers idle for whatever note is asked about: no save under way, a transcribe state at its idle
 * step and zero of zero to-dos. The provider builds this base class itself, so these defaults are
 * what its readers get.
 */
#include "domain/notes/presentation/note_live_status.h"

#include "providers/provider_scope.h"

namespace corvella {

NoteLiveStatus::~NoteLiveStatus() = default;

std::optional<NoteCardSaveState> NoteLiveStatus::saveState(const QString &) const
{
    return std::nullopt;
}

VoiceMemoTranscribeState NoteLiveStatus::transcribeState(const QString &) const
{
    return {};
}

NoteTodoProgress NoteLiveStatus::todoProgress(const QString &) const
{
    return {};
}

void NoteLiveStatus::attachIfOrphanJobExists(const QString &) { }

const Provider<NoteLiveStatus> noteLiveStatusProvider{"noteLiveStatusProvider",
    [](ProviderScope &) { return std::make_unique<NoteLiveStatus>(); }};

} // namespace corvella
