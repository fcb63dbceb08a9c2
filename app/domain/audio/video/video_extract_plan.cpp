/*
 * Decides which audio stream of a video can be copied and into which container, and later judges
 * the finished copy. planVideoExtraction() refuses by throwing; otherwise its plan carries the
 * codec and expected duration that copyVerificationFailure() compares with the copy's own probe.
 * failureFromLog() instead classifies a run that failed. The functions keep no state between
 * calls.
 */
#include "domain/audio/video/video_extract_plan.h"

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// The container a Matroska-family demuxer reports ("matroska,webm"), the only ones that carry Opus here.
bool isWebmLike(const std::optional<QString> &formatName)
{
    // A missing format name becomes empty and matches neither, so Opus is then not accepted.
    const QString name = formatName.value_or(QString());
    return name.contains(QLatin1String("webm")) || name.contains(QLatin1String("matroska"));
}

// The result points into `streams` and is valid only while that list lives unchanged.
const ProbedStream *firstWithCodec(const QList<ProbedStream> &streams, const QString &codec)
{
    const auto found = std::find_if(streams.begin(), streams.end(),
                                    [&codec](const ProbedStream &stream) { return stream.codecName == codec; });
    return found == streams.end() ? nullptr : &*found;
}

// How much of a log the detail of a failure keeps: its end, where FFmpeg says what went wrong.
constexpr qsizetype kLogDetailChars = 400;

} // namespace

qint64 estimatedAudioBytes(const std::optional<qint64> &bitRate, double durationSeconds)
{
    // Written as a negated comparison so that NaN also counts as unknown.
    if (!bitRate || !(durationSeconds > 0))
        return 0;
    // Bits become bytes, plus the margin: 128000 bit/s over 60 s is 960000 bytes, estimated as
    // 1008000.
    return qint64(std::llround(double(*bitRate) * durationSeconds / 8.0 * 1.05));
}

VideoExtractPlan planVideoExtraction(const VideoProbe &probe, int sizeLimitMiB)
{
    // Held in a local because the pointers below refer to its elements; the plan copies the chosen
    // stream before the list goes.
    const QList<ProbedStream> audio = probe.audio();
    if (audio.isEmpty()) {
        throw VideoExtractException(probe.streams.isEmpty() ? VideoExtractFailure::containerUnreadable
                                                            : VideoExtractFailure::noAudioTrack);
    }
    const ProbedStream *aac = firstWithCodec(audio, QStringLiteral("aac"));
    const ProbedStream *opus = isWebmLike(probe.formatName) ? firstWithCodec(audio, QStringLiteral("opus")) : nullptr;
    const ProbedStream *chosen = aac ? aac : opus;
    if (!chosen)
        throw VideoExtractException(VideoExtractFailure::codecNotSupported, audio.first().codecName);

    const double duration = chosen->durationSeconds.value_or(probe.durationSeconds.value_or(0.0));
    const qint64 estimate = estimatedAudioBytes(chosen->bitRate, duration);
    // An unknown bit rate or duration estimates 0 and passes; VideoAudioExtractor::extract()
    // checks the real size after copying. An estimate exactly at the limit is accepted.
    if (qint64(sizeLimitMiB) * kBytesPerMiB < estimate)
        throw VideoExtractException(VideoExtractFailure::audioTooLarge, std::nullopt, estimate);

    VideoExtractPlan plan;
    plan.stream = *chosen;
    if (chosen == aac) {
        plan.muxer = QStringLiteral("ipod");
        plan.extension = QStringLiteral("m4a");
        plan.mimeType = QStringLiteral("audio/mp4");
    } else {
        plan.muxer = QStringLiteral("webm");
        plan.extension = QStringLiteral("webm");
        plan.mimeType = QStringLiteral("audio/webm");
    }
    plan.expectedDurationSeconds = duration;
    return plan;
}

double ExtractedCopy::measuredSeconds() const
{
    if (!probe)
        return 0;
    const QList<ProbedStream> audio = probe->audio();
    if (audio.isEmpty())
        return 0;
    return audio.first().durationSeconds.value_or(probe->durationSeconds.value_or(0.0));
}

std::optional<QString> copyVerificationFailure(const ExtractedCopy &copy, const VideoExtractPlan &plan)
{
    const qsizetype tracks = copy.probe ? copy.probe->audio().size() : 0;
    const double measured = copy.measuredSeconds();
    const double expected = plan.expectedDurationSeconds;
    // Up to 100 s the fixed 2 s applies, beyond that the 2 %: a 600 s plan accepts 588 to 612 s.
    // Without an expected duration this check passes.
    const bool lastsAsExpected =
        expected <= 0 || std::abs(measured - expected) <= std::max(2.0, 0.02 * expected);
    // The order matters: the probe is tested before it is dereferenced, and the track count before
    // first(), which needs a non-empty list.
    const bool sound = copy.probe && !copy.probe->hasVideo() && tracks == 1
        && copy.probe->audio().first().codecName == plan.stream.codecName && copy.bytes > 0 && measured > 0
        && lastsAsExpected;
    if (sound)
        return std::nullopt;
    return QStringLiteral("tracks=%1 dur=%2/%3 bytes=%4")
        .arg(tracks)
        .arg(QString::number(measured), QString::number(expected))
        .arg(copy.bytes);
}

VideoExtractException failureFromLog(const QString &log)
{
    // Matches this exact wording; a full disk reported in other words ends as containerUnreadable.
    if (log.contains(QLatin1String("No space left on device")))
        return VideoExtractException(VideoExtractFailure::noSpace);
    return VideoExtractException(VideoExtractFailure::containerUnreadable, log.right(kLogDetailChars));
}

} // namespace corvella
