#pragma once

#include "core/models/timestamp.h"

#include <QSet>
#include <QString>

#include <QCoroTask>

namespace corvella {

// What the store of recordings reads and tells outside itself: the uploads still owed, the waveforms drawn from
// its recordings, the upload bit rate and the clock. The app's providers implement it; a store on its own (the
// samples, tests) takes StandaloneAudioSurroundings or a fake.
class LocalAudioSurroundings
{
public:
    virtual ~LocalAudioSurroundings() = default;

    // Note ids with a job in the upload queue; may throw, which stops eviction.
    virtual QCoro::Task<QSet<QString>> queuedUploadNoteIds() = 0;
    // Note ids whose recording has not reached the cloud by other ways of knowing (a save that ended without an
    // upload, the backend's list of notes missing their audio).
    virtual QSet<QString> notYetUploadedNoteIds() const = 0;
    // Forgets a note's waveform peaks; started without waiting when its recording is deleted.
    virtual QCoro::Task<> invalidateWaveform(QString noteId) = 0;
    // The upload bit rate in kbit/s (upload_audio_kbps) that decides when a playback copy is complete.
    virtual int uploadAudioKbps() const = 0;
    virtual Timestamp now() const = 0;
};

} // namespace corvella
