/*
 * Translates the save manager's per-note state into what a note card shows. A state change goes
 * out as noteChanged with the same note id, and the card then asks saveState(), which looks the
 * state up afresh and maps it through cardStateOf().
 */
#include "domain/audio/save/save_live_status.h"

#include "domain/audio/save/voice_memo_save_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

SaveLiveStatus::SaveLiveStatus(VoiceMemoSaveManager &saves, QObject *parent)
    : NoteLiveStatus(parent)
    , m_saves(&saves)
{
    connect(&saves, &VoiceMemoSaveManager::stateChanged, this, &NoteLiveStatus::noteChanged);
}

NoteCardSaveState SaveLiveStatus::cardStateOf(const VoiceMemoSaveState &state)
{
    switch (state.step) {
    case VoiceMemoSaveStep::cleaning:
        return {NoteCardSaveStep::cleaning, state.progress};
    case VoiceMemoSaveStep::uploading:
        return {NoteCardSaveStep::uploading, std::nullopt};
    case VoiceMemoSaveStep::uploaded:
        return {NoteCardSaveStep::done, std::nullopt};
    case VoiceMemoSaveStep::notUploaded:
    case VoiceMemoSaveStep::failed:
        break;
    }
    // Both notUploaded and failed land here: either way the audio is not in the cloud.
    return {NoteCardSaveStep::failed, std::nullopt};
}

std::optional<NoteCardSaveState> SaveLiveStatus::saveState(const QString &noteId) const
{
    if (!m_saves)
        return std::nullopt;
    const std::optional<VoiceMemoSaveState> state = m_saves->stateOf(noteId);
    // A note without a save in this run gives no answer rather than a failed one.
    if (!state)
        return std::nullopt;
    return cardStateOf(*state);
}

void installSaveLiveStatus(ProviderScope &scope)
{
    scope.overrideWith(noteLiveStatusProvider, [](ProviderScope &s) -> std::unique_ptr<NoteLiveStatus> {
        return std::make_unique<SaveLiveStatus>(s.read(voiceMemoSaveManagerProvider));
    });
}

} // namespace corvella
