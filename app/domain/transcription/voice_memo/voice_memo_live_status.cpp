/*
 * Turns the transcription state of a note into what its card shows, and lets a card take up a job
 * that nobody follows. A state is read from the note's notifier only while one exists. Taking up a
 * job puts a claim in m_kept first, which keeps the notifier alive; the claim goes when the
 * attempt or a later change finds the note no longer running. Changes arrive through the
 * transcription broadcast and are passed on as noteChanged.
 */
#include "domain/transcription/voice_memo/voice_memo_live_status.h"

#include "domain/audio/save/voice_memo_save_providers.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_providers.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"

namespace corvella {

using MemoStep = voice_memo_transcribe::VoiceMemoTranscribeStep;

VoiceMemoLiveStatus::VoiceMemoLiveStatus(ProviderScope &scope, VoiceMemoSaveManager &saves, QObject *parent)
    : SaveLiveStatus(saves, parent)
    , m_scope(&scope)
{
    connect(&scope.read(voiceMemoTranscribeChangesProvider), &VoiceMemoTranscribeBroadcast::noteChanged, this,
            &VoiceMemoLiveStatus::onTranscriptionChanged);
}

VoiceMemoLiveStatus::~VoiceMemoLiveStatus() = default;

VoiceMemoTranscribeState VoiceMemoLiveStatus::cardStateOf(const voice_memo_transcribe::VoiceMemoTranscribeState &state)
{
    VoiceMemoTranscribeState card;
    switch (state.step) {
    // Progress goes to the card only while preparing and the message only on error, so a leftover
    // value in the notifier's state can't show under another step.
    case MemoStep::idle:
        card.step = VoiceMemoTranscribeStep::idle;
        break;
    case MemoStep::preparing:
        card.step = VoiceMemoTranscribeStep::preparing;
        card.prepareProgress = state.prepareProgress;
        break;
    case MemoStep::transcribing:
        card.step = VoiceMemoTranscribeStep::transcribing;
        break;
    case MemoStep::refining:
        card.step = VoiceMemoTranscribeStep::refining;
        break;
    case MemoStep::completed:
        card.step = VoiceMemoTranscribeStep::done;
        break;
    case MemoStep::error:
        card.step = VoiceMemoTranscribeStep::error;
        card.errorMessage = state.errorMessage;
        break;
    }
    return card;
}

VoiceMemoTranscribeState VoiceMemoLiveStatus::transcribeState(const QString &noteId) const
{
    // Asking must not make a notifier: one exists only while a view or a run holds it.
    if (!m_scope || !m_scope->exists(voiceMemoTranscribeProvider, noteId))
        return {};
    return cardStateOf(m_scope->read(voiceMemoTranscribeProvider, noteId).state());
}

void VoiceMemoLiveStatus::attachIfOrphanJobExists(const QString &noteId)
{
    // A note with a claim is already being taken up or followed, so asking again does nothing
    // until the claim is released.
    if (!m_scope || m_kept.count(noteId))
        return;
    // The claim comes before the read, so the notifier that the read returns is held through the
    // search for a job.
    m_kept.emplace(noteId, m_scope->keepAlive(voiceMemoTranscribeProvider, noteId));
    VoiceMemoTranscribeNotifier &notifier = m_scope->read(voiceMemoTranscribeProvider, noteId);
    QPointer<VoiceMemoLiveStatus> self(this);
    // The pointers and the id are parameters, not captures: a coroutine copies its parameters into
    // its own frame, while captures would die with the lambda when this method returns.
    auto attach = [](QPointer<VoiceMemoLiveStatus> self, QPointer<VoiceMemoTranscribeNotifier> notifier,
                     QString noteId) -> QCoro::Task<> {
        if (notifier) {
            auto attaching = notifier->attachIfOrphanJobExists();
            co_await std::move(attaching);
        }
        // If no job was found the note isn't running, and the claim goes here; a followed job
        // keeps it until onTranscriptionChanged sees the end.
        if (self)
            self->releaseIfSettled(noteId);
    };
    startLogged(attach(self, &notifier, noteId), QStringLiteral("card attach"));
}

void VoiceMemoLiveStatus::onTranscriptionChanged(const QString &noteId)
{
    // Listeners hear first, while the claim still holds the notifier; were it released before,
    // transcribeState could already answer idle instead of the final step.
    emit noteChanged(noteId);
    releaseIfSettled(noteId);
}

void VoiceMemoLiveStatus::releaseIfSettled(const QString &noteId)
{
    const auto kept = m_kept.find(noteId);
    if (kept == m_kept.end() || !m_scope)
        return;
    if (kept->second.isAlive() && m_scope->read(voiceMemoTranscribeProvider, noteId).state().running())
        return;
    m_kept.erase(kept);
}

void installVoiceMemoLiveStatus(ProviderScope &scope)
{
    scope.overrideWith(noteLiveStatusProvider, [](ProviderScope &s) -> std::unique_ptr<NoteLiveStatus> {
        return std::make_unique<VoiceMemoLiveStatus>(s, s.read(voiceMemoSaveManagerProvider));
    });
}

} // namespace corvella
