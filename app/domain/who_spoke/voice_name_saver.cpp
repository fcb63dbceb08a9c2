/*
 * Saves one confirmed voice name in steps that wait for each other: speakers, then card, then the
 * list and the event. The new speakers and merges are worked out once at the start, from the note
 * and card passed in. The card they go into is looked up again just before it is written.
 */
#include "domain/who_spoke/voice_name_saver.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kNamingTag = QStringLiteral("WhoSpoke");

} // namespace

WhoSpokeCard newestWhoSpokeCard(VoiceNamingWrites &writes, const Note &note, const WhoSpokeCard &opened)
{
    // A loaded note without a readable card also falls back to the opened one, so there is a card
    // to write in each case.
    if (const std::optional<Note> loaded = writes.loaded(note.id())) {
        if (std::optional<WhoSpokeCard> card = whoSpokeOf(*loaded))
            return *card;
    }
    return opened;
}

VoiceNameSaver::VoiceNameSaver(std::shared_ptr<VoiceNamingWrites> writes)
    : m_writes(std::move(writes))
{ }

QCoro::Task<bool> VoiceNameSaver::save(Note note, WhoSpokeCard card, QString label, QString name)
{
    // This copy lives in the coroutine, so the writes stay alive even if the saver is destroyed
    // during an await.
    const std::shared_ptr<VoiceNamingWrites> writes = m_writes;
    const NamingResult result = confirmVoice(card, note.speakers(), label, name);
    try {
        QCoro::Task<std::optional<Note>> writingSpeakers = writes->writeSpeakers(note.id(), result.speakers);
        co_await std::move(writingSpeakers);
        const Note withSpeakers = note.copyWith(NoteChanges{.speakers = NoteSpeaker::listFrom(result.speakers)});
        // Looked up after the await, because the list may have received a newer card while the
        // speakers were being written.
        const WhoSpokeCard current = newestWhoSpokeCard(*writes, note, card);
        QCoro::Task<std::optional<Note>> writingCard = writes->writeCard(note.id(), cardWithMerges(current, result.merges));
        const std::optional<Note> written = co_await std::move(writingCard);
        // When the card write gives back no note, the list gets the local copy, which has the new
        // speakers but the card as it was passed in.
        writes->publish(written.value_or(withSpeakers));
        writes->track(QStringLiteral("who_spoke_named"),
                      {{QStringLiteral("voices"), int(card.voices.size())}, {QStringLiteral("named"), 1},
                       {QStringLiteral("from"), QStringLiteral("transcript")}});
    } catch (...) {
        logLine(kNamingTag, QStringLiteral("naming a voice failed: ") + safeErrorText(std::current_exception()));
        co_return false;
    }
    if (!result.renames.isEmpty()) {
        QCoro::Task<> renaming = writes->applyRenames(note.id(), result.renames);
        co_await std::move(renaming);
    }
    co_return true;
}

} // namespace corvella
