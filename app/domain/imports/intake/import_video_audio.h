#pragma once

#include "domain/audio/video/video_audio_extractor.h"

#include <QCoroTask>

#include <optional>

namespace corvella {

// Taking the audio out of a chosen video: the extractor's own operations.
class ImportVideoAudio
{
public:
    virtual ~ImportVideoAudio() = default;

    virtual QCoro::Task<std::optional<VideoProbe>> probe(VideoSource source) = 0;
    // `onProgress` is the caller's own: it hears the fraction done.
    virtual QCoro::Task<VideoExtractResult> extract(VideoSource source, VideoExtractPlan plan, int limitMiB,
                                                    VideoAudioExtractor::Progress onProgress) = 0;
    virtual void cancel() = 0;
};

} // namespace corvella
