#pragma once

#include "domain/audio/voice_memo/voice_memo_service.h"

#include <QString>

#include <QCoroTask>

namespace corvella {

// What a voice-memo upload touches besides its transfer: the bucket's object, the note's columns and the
// offline outbox that may still hold the note.
class VoiceMemoUploadBackend
{
public:
    virtual ~VoiceMemoUploadBackend() = default;

    // Removes an object of the bucket. May throw.
    virtual QCoro::Task<> removeObject(QString storagePath) = 0;
    // Whether the user's note still waits in the offline outbox: a memo recorded offline finds no note until
    // the outbox has sent it. May throw.
    virtual QCoro::Task<bool> noteWaitsInOutbox(QString userId, QString noteId) = 0;
    // Writes a landed voice memo's note columns.
    virtual QCoro::Task<VoiceMemoColumnsWrite> writeColumns(QString noteId, QString storagePath,
                                                           double durationSeconds) = 0;
};

} // namespace corvella
