/*
 * Guards the single slot by note id, signalling only when the holder really changes.
 */
#include "domain/transcription/voice_memo/active_transcribe_slot.h"

namespace corvella {

bool ActiveVoiceMemoTranscribeSlot::claim(const QString &noteId)
{
    // Claiming again for the same note succeeds without a signal.
    if (m_noteId)
        return *m_noteId == noteId;
    m_noteId = noteId;
    emit changed();
    return true;
}

void ActiveVoiceMemoTranscribeSlot::release(const QString &noteId)
{
    if (m_noteId != noteId)
        return;
    m_noteId.reset();
    emit changed();
}

} // namespace corvella
