/*
 * Gets an audio file's length in seconds in two separate ways, the media player and the enhance
 * service's probe. Both ways start with refuseNamingInputs, which has the runner inspect the file
 * and throws before either reader is given the path. The public methods only pass their pointers
 * and the path on to free coroutines, so a read under way uses the runner and the service but not
 * the object that started it.
 */
#include "domain/imports/intake/intake_services/ffmpeg_import_length_reads.h"

#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/imports/intake/media_length_reader.h"
#include "domain/imports/intake/within_time.h"
#include "ffmpeg/ffmpeg_input_refused.h"
#include "ffmpeg/ffmpeg_runner.h"

namespace corvella {

namespace {

// How long each way of reading a file's length may take before the next one is tried.
constexpr std::chrono::seconds kLengthReadLimit{15};

// A failed probe and a probe that found no duration both come back as none.
QCoro::Task<std::optional<double>> probedLengthOf(AudioEnhanceService *enhance, QString path)
{
    auto probing = enhance->probe(path);
    const std::optional<AudioProbe> probe = co_await std::move(probing);
    if (!probe || !probe->durationSeconds)
        co_return std::nullopt;
    co_return probe->durationSeconds;
}

// Throws FfmpegInputRefused for a file of a format that names other files.
QCoro::Task<void> refuseNamingInputs(const FfmpegRunner *runner, QString path)
{
    auto inspecting = runner->inspect(std::move(path), kLengthReadLimit);
    const FfmpegProbe probe = co_await std::move(inspecting);
    if (probe.refused())
        throw FfmpegInputRefused();
}

// Inspection and playing each get the 15 second limit, so the two steps together may take up to
// about 30 seconds.
QCoro::Task<std::optional<double>> playedLength(const FfmpegRunner *runner, QString path)
{
    auto checking = refuseNamingInputs(runner, path);
    co_await std::move(checking);
    auto playing = mediaPlayerLength(std::move(path), kLengthReadLimit);
    co_return co_await std::move(playing);
}

QCoro::Task<std::optional<double>> probedLength(const FfmpegRunner *runner, AudioEnhanceService *enhance, QString path)
{
    auto checking = refuseNamingInputs(runner, path);
    co_await std::move(checking);
    // Only the probe is timed here; the inspection above has already ended under its own limit.
    auto limited = answerWithin(probedLengthOf(enhance, std::move(path)), kLengthReadLimit);
    co_return co_await std::move(limited);
}

} // namespace

FfmpegImportLengthReads::FfmpegImportLengthReads(const FfmpegRunner &runner, AudioEnhanceService &enhance)
    : m_runner(&runner)
    , m_enhance(&enhance)
{
}

QCoro::Task<std::optional<double>> FfmpegImportLengthReads::playerLength(QString path)
{
    return playedLength(m_runner, std::move(path));
}

QCoro::Task<std::optional<double>> FfmpegImportLengthReads::probeLength(QString path)
{
    return probedLength(m_runner, m_enhance, std::move(path));
}

} // namespace corvella
