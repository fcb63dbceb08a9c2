#pragma once

#include "domain/who_spoke/voice_naming.h"
#include "domain/who_spoke/voice_naming_writes.h"

#include <memory>

namespace corvella {

// Saves one voice confirmed as a name: the note's speakers first, then its card with the voices that now count
// as another, then the note in the list, the analytics event and the renames. Once the speakers are written
// they stay written when a later step fails; the list then catches up at the next reload.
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
