#include "features/notes/player/note_voice_samples.h"

#include "domain/who_spoke/voice_sample_player.h"
#include "features/notes/player/note_player_controller.h"
#include "features/notes/player/note_player_providers.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

class NotePlayerSamples final : public VoiceSamplePlayer
{
public:
    explicit NotePlayerSamples(ProviderScope &scope)
        : m_scope(&scope)
    { }

    void playFrom(Note note, qint64 startMs) override
    {
        if (!m_scope)
            return;
        NotePlayerController &player = m_scope->read(notePlayerProvider, note.id());
        player.bindNote(note);
        player.seek(NotePlayerController::Ms(startMs));
        // Without audio loaded for the note this does nothing; the editor still counts the sample down.
        player.play();
    }

    void pause(QString noteId) override
    {
        if (m_scope && m_scope->exists(notePlayerProvider, noteId))
            m_scope->read(notePlayerProvider, noteId).pause();
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

void installNoteVoiceSamples(ProviderScope &scope)
{
    scope.overrideWith(voiceSamplePlayerProvider, [](ProviderScope &scope) -> std::unique_ptr<VoiceSamplePlayer> {
        return std::make_unique<NotePlayerSamples>(scope);
    });
}

} // namespace corvella
