#pragma once

#include "domain/audio/self_heal/self_heal_result.h"
#include "domain/audio/store/local_audio_entry.h"

#include <QList>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What a self-heal pass reads: the backend's list, the recordings on this device, the connection and the
// upload queue.
class SelfHealSources
{
public:
    virtual ~SelfHealSources() = default;

    // The backend's list for the signed-in user; empty signed out. Throws when it cannot be had.
    virtual QCoro::Task<QList<MissingAudio>> fetchMissing() = 0;
    virtual QCoro::Task<std::optional<LocalAudioEntry>> localEntry(QString noteId) = 0;
    // The note's best recording found on disk whatever the index says.
    virtual QCoro::Task<std::optional<QString>> findRecording(QString noteId, double durationSeconds) = 0;
    virtual QCoro::Task<bool> isUnmetered() = 0;
    virtual QCoro::Task<QSet<QString>> queuedNoteIds() = 0;
    // The upload bit rate in kbit/s that decides whether a playback copy is complete.
    virtual int uploadAudioKbps() const = 0;
};

} // namespace corvella
