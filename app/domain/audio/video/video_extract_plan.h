#pragma once

#include "domain/audio/video/video_extract_errors.h"
#include "domain/audio/video/video_probe.h"

#include <QString>

#include <optional>

namespace corvella {

// How the audio of a video is copied out: which stream, into which container.
struct VideoExtractPlan
{
    ProbedStream stream;
    // FFmpeg's output format: "ipod" (AAC) or "webm" (Opus).
    QString muxer;
    QString extension;
    QString mimeType;
    // 0 when the probe gives no duration.
    double expectedDurationSeconds = 0;
};

// One MiB, the unit of the audio size limit.
inline constexpr qint64 kBytesPerMiB = 1024 * 1024;

// Chooses the stream to copy: AAC from any container, else Opus from WebM or Matroska (an MP4 cannot carry
// Opus to every player). Refuses with VideoExtractException: no streams (containerUnreadable), no audio
// (noAudioTrack), neither codec (codecNotSupported, with the first audio codec as detail), or an estimate over
// the limit in MiB (audioTooLarge, with the estimate).
VideoExtractPlan planVideoExtraction(const VideoProbe &probe, int sizeLimitMiB);

// The audio size to expect from a stream's bit rate over `durationSeconds`, with a 5 % margin for the
// container; 0 when the bit rate or the duration is unknown.
qint64 estimatedAudioBytes(const std::optional<qint64> &bitRate, double durationSeconds);

// What a finished copy measured, for its verification.
struct ExtractedCopy
{
    // The copy's probe; none when it does not probe.
    std::optional<VideoProbe> probe;
    qint64 bytes = 0;

    // The first audio stream's duration, else the container's, else 0 (also when there is no audio stream).
    double measuredSeconds() const;
};

// Why a copy is not the planned audio ("tracks=<n> dur=<measured>/<expected> bytes=<n>"), or none when it is
// sound: it probes, holds no video and exactly one audio stream of the planned codec, has bytes and a duration,
// and lasts as expected within max(2 s, 2 %).
std::optional<QString> copyVerificationFailure(const ExtractedCopy &copy, const VideoExtractPlan &plan);

// The failure a failed FFmpeg run stands for, by its log: a full disk is noSpace; anything else is
// containerUnreadable with the end of the log as detail.
VideoExtractException failureFromLog(const QString &log);

} // namespace corvella
