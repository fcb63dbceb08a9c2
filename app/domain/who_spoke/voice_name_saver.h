#pragma once

#include "domain/who_spoke/voice_naming.h"
#include "domain/who_spoke/voice_naming_writes.h"

#include <memory>

namespace corvella {

// Saves one voice confirmed as a name: the note's speakers first, then its card with the voices that now count
// as another, then the note in the list, the analytics event and the renames. Once the speakers are written
// they stay written when a later step fails; the list then catches up at the next reload.
// The card to write: the one the list holds now when it has one, so that guesses and the time names were
// suggested, stored since a sheet opened, are not put back to older values.
WhoSpokeCard newestWhoSpokeCard(VoiceNamingWrites &writes, const Note &note, const WhoSpokeCard &opened);

class VoiceNameSaver
{
public:
    explicit VoiceNameSaver(std::shared_ptr<VoiceNamingWrites> writes);

    // True when the name is saved (or waits in the outbox to be sent); false when a write was refused.
    QCoro::Task<bool> save(Note note, WhoSpokeCard card, QString label, QString name);

private:
    std::shared_ptr<VoiceNamingWrites> m_writes;
};

} // namespace corvella
