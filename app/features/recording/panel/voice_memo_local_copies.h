#pragma once

#include "domain/audio/store/local_audio_entry.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

namespace corvella {

// The copies of recordings kept on this device, as the panel's save path uses them.
class VoiceMemoLocalCopies
{
public:
    virtual ~VoiceMemoLocalCopies() = default;

    // Throws when the copy could not be written.
    virtual QCoro::Task<LocalAudioEntry> save(QByteArray bytes, QString noteId, double seconds, bool lowVolume,
                                              bool tabletop) = 0;
    virtual QCoro::Task<> remove(QString noteId) = 0;
    // Tells the views of the local recordings to read again.
    virtual void announceChanged() = 0;
};

} // namespace corvella
