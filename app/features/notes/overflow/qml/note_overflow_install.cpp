#include "features/notes/overflow/qml/note_overflow_install.h"

#include "features/notes/detail/note_detail_seams.h"
#include "features/notes/overflow/overflow_menu_rules.h"
#include "features/notes/overflow/qml/note_page_rewriter.h"
#include "domain/settings/providers/selected_style.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"
#include "domain/settings/providers/selected_language.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// Transcribes a voice memo again in the language and style its presentation calls for: as spoken for summary
// and meeting notes, else the note's own, or the user's selected ones where the note has none.
class ChoiceTranscriber : public VoiceMemoTranscriber
{
public:
    explicit ChoiceTranscriber(ProviderScope &scope)
        : m_scope(&scope)
    {
    }
    QCoro::Task<> transcribeNow(Note note) override
    {
        if (!m_scope)
            co_return;
        const TranscribeChoice choice = transcribeChoiceFor(note, m_scope->read(selectedLanguageProvider).selected(),
                                                            m_scope->read(selectedStyleProvider).styleId());
        // Held for the run, so that the transcription outlives a page closed meanwhile.
        ProviderWatch<VoiceMemoTranscribeNotifier> notifier = m_scope->watch(voiceMemoTranscribeProvider, note.id());
        if (!notifier.get())
            co_return;
        auto running = notifier.get()->transcribeNow(choice.language, choice.styleId, choice.styleName);
        co_await std::move(running);
    }

private:
    QPointer<ProviderScope> m_scope;
};

} // namespace

void installNoteOverflowMenu(ProviderScope &scope)
{
    scope.overrideWith(noteRewriterProvider, [](ProviderScope &owner) -> std::unique_ptr<NoteRewriter> {
        return std::make_unique<NotePageRewriter>(owner);
    });
    scope.overrideWith(voiceMemoTranscriberProvider, [](ProviderScope &owner) -> std::unique_ptr<VoiceMemoTranscriber> {
        return std::make_unique<ChoiceTranscriber>(owner);
    });
    scope.read(noteDetailViewsProvider)
        .setComponent(QStringLiteral("overflowMenu"), QStringLiteral("qrc:/qt/qml/Corvella/NoteOverflow/NoteOverflowButton.qml"));
}

} // namespace corvella
