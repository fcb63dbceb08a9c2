#pragma once

#include "ffmpeg/ffmpeg_files.h"
#include "ffmpeg/ffmpeg_runner.h"

#include <QString>

#include <optional>

// Audio made at test time, the way the recorder codes its parts: AAC in MP4, mono, 64 kbit/s.
inline bool makeTone(const QString &path, double seconds, int sampleRate = 32000, int frequency = 440)
{
    corvella::FfmpegRequest request;
    request.id = QStringLiteral("test-tone");
    request.arguments = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                             .arg(frequency)
                             .arg(sampleRate)
                             .arg(seconds),
                         QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                         QStringLiteral("-b:a"), QStringLiteral("64k")};
    request.output = corvella::FfmpegOutput::WorkFile;
    request.outputPath = path;
    return corvella::FfmpegRunner().runHere(request).completed();
}

// The probed length of a file in seconds.
inline std::optional<double> probedSeconds(const QString &path)
{
    const std::optional<QJsonObject> probe = corvella::FfmpegRunner().probeHere(path);
    return probe ? corvella::FfmpegRunner::durationSeconds(*probe) : std::nullopt;
}

// Decodes the whole file; true when FFmpeg reads it from start to end without an error.
inline bool decodesWhole(const QString &path)
{
    corvella::FfmpegRequest request;
    request.id = QStringLiteral("test-decode");
    request.arguments = {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-xerror"), QStringLiteral("-i"),
                         *corvella::ffmpeg_files::argument(path), QStringLiteral("-f"), QStringLiteral("null"),
                         QStringLiteral("-")};
    const corvella::FfmpegResult result = corvella::FfmpegRunner().runHere(request);
    return result.completed() && result.log.trimmed().isEmpty();
}
