#pragma once

#include "domain/who_spoke/voice_naming.h"
#include "domain/who_spoke/voice_naming_writes.h"

#include <memory>
#include <optional>

namespace corvella {

// Saves what the people editor made of a note: the speakers first, then (with a finished analysis) the card
// with the voices that now count as another, then the note in the list; then the renames across the note's
// texts (queued while the backend is out of reach) and a fresh copy of the note. Writes that succeeded before
// a refusal stay; nothing is rolled back.
class PeopleNamesSaver
{
public:
    explicit PeopleNamesSaver(std::shared_ptr<VoiceNamingWrites> writes);

    // None when saved; else the message the editor shows, its edits kept. `named` is how many voices the user
    // gave to somebody, for analytics.
    QCoro::Task<std::optional<QString>> save(Note note, std::optional<WhoSpokeCard> card, NamingResult result,
                                             int named);

private:
    std::shared_ptr<VoiceNamingWrites> m_writes;
};

} // namespace corvella
