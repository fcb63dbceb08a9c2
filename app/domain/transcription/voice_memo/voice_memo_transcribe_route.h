#pragma once

#include "domain/audio/store/local_audio_entry.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// One run's request to a route, once the notifier has found the recording and chosen the route.
struct VoiceMemoRouteRequest
{
    LocalAudioEntry entry;
    // The output language as chosen ("ORIGINAL" keeps the spoken one; empty is sent as "NONE").
    QString language;
    std::optional<QString> styleId;
    std::optional<QString> styleName;
    // A file sent as it is instead of one made from the recording (the caller's, or the playback copy); never
    // deleted.
    std::optional<QString> readyFile;
    // The note's own copy in the cloud, which a job reads instead of an uploaded one.
    std::optional<QString> cloudPath;
    // The notifier's count of the run: the route stops quietly once it no longer counts.
    quint64 run = 0;
};

// A way of turning a note's recording into its transcript: the inline request or a server job. The notifier
// chooses one per run; both share its run context.
class VoiceMemoTranscribeRoute
{
public:
    virtual ~VoiceMemoTranscribeRoute() = default;

    // Completes when the client side of the run is over; a failure ends in step `error`, never in a throw.
    virtual QCoro::Task<> transcribe(VoiceMemoRouteRequest request) = 0;
};

} // namespace corvella
