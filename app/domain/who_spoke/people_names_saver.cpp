/*
 * Saves the people editor's result through VoiceNamingWrites in a fixed order: speakers, card,
 * local list, renames, refresh. An exception in the first three steps ends the save with a message
 * for the user, and the last two are not started. Past that point nothing is caught here, so
 * save() counts on applyRenames() and refresh() to deal with their own failures.
 */
#include "domain/who_spoke/people_names_saver.h"

#include "core/errors/error_helpers.h"
#include "domain/who_spoke/voice_name_saver.h"
#include "logging/log.h"

namespace corvella {

namespace {

const QString kPeopleSaveTag = QStringLiteral("WhoSpoke");

} // namespace

PeopleNamesSaver::PeopleNamesSaver(std::shared_ptr<VoiceNamingWrites> writes)
    : m_writes(std::move(writes))
{ }

QCoro::Task<std::optional<QString>> PeopleNamesSaver::save(Note note, std::optional<WhoSpokeCard> card,
                                                           NamingResult result, int named)
{
    // Keeps the writes alive through each wait even if this saver is destroyed meanwhile; no
    // member is read after this line.
    const std::shared_ptr<VoiceNamingWrites> writes = m_writes;
    try {
        QCoro::Task<std::optional<Note>> writingSpeakers = writes->writeSpeakers(note.id(), result.speakers);
        co_await std::move(writingSpeakers);
        // This copy is what the list gets when there is no card or writeCard() returns no note.
        Note local = note.copyWith(NoteChanges{.speakers = NoteSpeaker::listFrom(result.speakers)});
        if (card) {
            // Looked up after the wait for the speakers, not before it; the merges are applied to
            // this card rather than directly to the one passed in.
            const WhoSpokeCard current = newestWhoSpokeCard(*writes, note, *card);
            QCoro::Task<std::optional<Note>> writingCard
                = writes->writeCard(note.id(), cardWithMerges(current, result.merges));
            const std::optional<Note> written = co_await std::move(writingCard);
            writes->track(QStringLiteral("who_spoke_named"),
                          {{QStringLiteral("voices"), int(card->voices.size())}, {QStringLiteral("named"), named}});
            if (written)
                local = *written;
        }
        writes->publish(local);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        logLine(kPeopleSaveTag, QStringLiteral("saving the people failed: ") + safeErrorText(failure));
        co_return friendlyErrorMessage(failure);
    }
    // Without renames the texts need no rewrite and the request is skipped, but the note is still
    // refreshed.
    if (!result.renames.isEmpty()) {
        QCoro::Task<> renaming = writes->applyRenames(note.id(), result.renames);
        co_await std::move(renaming);
    }
    QCoro::Task<> refreshing = writes->refresh(note.id());
    co_await std::move(refreshing);
    co_return std::nullopt;
}

} // namespace corvella
