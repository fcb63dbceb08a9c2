#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// A picked file that may hold a video. FFmpeg and its probe receive the path itself; the runner names it to
// them as a local file, so no name is ever read as an option or another protocol.
struct VideoSource
{
    QString path;

    QString ffmpegInput() const { return path; }
};

// Whether a file's name says it may be a video (by its extension, in any letter case).
bool mayContainVideo(const QString &path);

// One stream of a probed file, as FFprobe reports it.
struct ProbedStream
{
    // -1 when the probe gives none.
    int index = -1;
    // "audio", "video", ...; empty when the probe gives none.
    QString codecType;
    std::optional<QString> codecName;
    // Cover art kept as a picture stream ("attached_pic" disposition).
    bool isAttachedPicture = false;
    std::optional<double> durationSeconds;
    std::optional<qint64> bitRate;

    static ProbedStream fromJson(const QJsonObject &stream);
};

// The streams and container of a probed file.
struct VideoProbe
{
    QList<ProbedStream> streams;
    std::optional<QString> formatName;
    std::optional<double> durationSeconds;

    // FFprobe's JSON ("-show_format -show_streams").
    static VideoProbe fromJson(const QJsonObject &probe);

    // The audio streams, in probe order.
    QList<ProbedStream> audio() const;
    // Whether some stream is moving picture. Cover art (an attached picture, or a still-image codec) is not:
    // a song with its album art is imported as plain audio.
    bool hasVideo() const;
};

} // namespace corvella
