#pragma once

#include "domain/imports/intake/import_video_audio.h"

namespace corvella {

// The audio of videos through an extractor of its own on `runner`, which must outlive it, with outputs in the
// folder `temporaryFolder` names.
class ExtractorImportVideoAudio : public ImportVideoAudio
{
public:
    ExtractorImportVideoAudio(const FfmpegRunner &runner, std::function<QString()> temporaryFolder);

    QCoro::Task<std::optional<VideoProbe>> probe(VideoSource source) override;
    QCoro::Task<VideoExtractResult> extract(VideoSource source, VideoExtractPlan plan, int limitMiB,
                                            VideoAudioExtractor::Progress onProgress) override;
    void cancel() override;

private:
    VideoAudioExtractor m_extractor;
};

} // namespace corvella
