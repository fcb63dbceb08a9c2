#pragma once

#include "domain/audio/store/local_audio_entry.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace corvella {

// The local side of a voice memo's save: its playback copy, the check that it carries audio, and the local
// audio store that keeps its recording.
class SaveRecordings
{
public:
    using Progress = std::function<void(double fraction)>;

    virtual ~SaveRecordings() = default;

    // The playback copy of a recording, reporting progress against the expected duration; none when no copy
    // could be made.
    virtual QCoro::Task<std::optional<QString>> makePlaybackCopy(QString rawPath, Progress onProgress,
                                                                 double seconds) = 0;
    // Whether a file carries nothing worth uploading; throws when it cannot tell. Reads the file's length and
    // box headers off the event loop unless overridden.
    virtual QCoro::Task<bool> looksEmpty(QString path);
    // The note's recording in the local audio store. May throw.
    virtual QCoro::Task<std::optional<LocalAudioEntry>> localEntry(QString noteId) = 0;
    // The upload bit rate in kbit/s that decides whether a playback copy is complete.
    virtual int uploadAudioKbps() const = 0;
    // Called after a playback copy was recorded, so views of the local audio read again.
    virtual void localAudioChanged() = 0;
};

} // namespace corvella
