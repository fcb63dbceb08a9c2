#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// What probing a file with FFprobe gave: its parsed description, or why there is none.
struct FfmpegProbe
{
    enum class Failure {
        None,
        // Missing, not media, or a name that cannot be passed on.
        Unreadable,
        // A format FFmpeg may not read, such as a playlist or a script that names other files
        // (ffmpeg_inputs::allowedDemuxers). Nothing the file names was opened.
        RefusedFormat,
        TimedOut,
        NotStarted,
    };

    Failure failure = Failure::Unreadable;
    // "ffprobe -of json -show_format -show_streams", when it probed.
    std::optional<QJsonObject> description;

    bool probed() const { return failure == Failure::None && description.has_value(); }
    bool refused() const { return failure == Failure::RefusedFormat; }
    // FFprobe's "format_name" ("mov,mp4,m4a,3gp,3g2,mj2"); empty when it did not probe.
    QString formatName() const;

    // The probe of a finished FFprobe run: its exit, standard output and standard error.
    static FfmpegProbe fromRun(bool exitedWell, const QByteArray &output, const QByteArray &errors);
    static FfmpegProbe failed(Failure failure);
};

} // namespace corvella
