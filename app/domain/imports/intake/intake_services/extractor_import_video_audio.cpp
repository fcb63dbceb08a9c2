/*
 * Passes each call on to the one extractor it owns, so a cancel reaches the same extractor that
 * probes and extracts. The tasks are returned without being awaited, so keep this object alive
 * until they have finished.
 */
#include "domain/imports/intake/intake_services/extractor_import_video_audio.h"

namespace corvella {

ExtractorImportVideoAudio::ExtractorImportVideoAudio(const FfmpegRunner &runner, std::function<QString()> temporaryFolder)
    : m_extractor(runner, std::move(temporaryFolder))
{
}

QCoro::Task<std::optional<VideoProbe>> ExtractorImportVideoAudio::probe(VideoSource source)
{
    return m_extractor.probe(std::move(source));
}

QCoro::Task<VideoExtractResult> ExtractorImportVideoAudio::extract(VideoSource source, VideoExtractPlan plan,
                                                                   int limitMiB, VideoAudioExtractor::Progress onProgress)
{
    return m_extractor.extract(std::move(source), std::move(plan), limitMiB, std::move(onProgress));
}

void ExtractorImportVideoAudio::cancel()
{
    m_extractor.cancel();
}

} // namespace corvella
