/*
 * Turns FFprobe's JSON report into plain structs and answers from them whether a file holds moving
 * picture. VideoProbe::fromJson reads the container and hands each stream object to
 * ProbedStream::fromJson; optional fields go through small readers that give nullopt for a missing
 * or malformed value, so a poor report leaves gaps instead of throwing. audio() and hasVideo()
 * work on the parsed streams alone. mayContainVideo needs no probe, as it looks only at the name.
 */
#include "domain/audio/video/video_probe.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace corvella {

namespace {

// FFprobe writes durations and bit rates as JSON strings; a number is taken as well.
std::optional<double> realFrom(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    // Any value that is not a string reads as empty text here, which fails to parse and ends as
    // nullopt.
    const double parsed = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

std::optional<qint64> integerFrom(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Only whole numbers survive the round trip: 128000.0 passes, while 128000.5 comes back as
        // 128000, differs and gives nullopt.
        if (number != double(qint64(number)))
            return std::nullopt;
        return qint64(number);
    }
    bool ok = false;
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return parsed;
}

std::optional<QString> textFrom(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

bool mayContainVideo(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // A dot in a folder name does no harm: "/a.b/clip" gives "b/clip", which matches no extension.
    const QString extension = path.mid(dot + 1).toLower();
    return extension == QLatin1String("mp4") || extension == QLatin1String("m4v") || extension == QLatin1String("mov")
        || extension == QLatin1String("webm");
}

ProbedStream ProbedStream::fromJson(const QJsonObject &stream)
{
    ProbedStream probed;
    const QJsonValue index = stream.value(QStringLiteral("index"));
    probed.index = index.isDouble() ? index.toInt(-1) : -1;
    probed.codecType = stream.value(QStringLiteral("codec_type")).toString();
    probed.codecName = textFrom(stream.value(QStringLiteral("codec_name")));
    const QJsonValue disposition = stream.value(QStringLiteral("disposition"));
    probed.isAttachedPicture =
        disposition.isObject() && disposition.toObject().value(QStringLiteral("attached_pic")).toInt(0) == 1;
    probed.durationSeconds = realFrom(stream.value(QStringLiteral("duration")));
    probed.bitRate = integerFrom(stream.value(QStringLiteral("bit_rate")));
    return probed;
}

VideoProbe VideoProbe::fromJson(const QJsonObject &probe)
{
    VideoProbe result;
    const QJsonArray streams = probe.value(QStringLiteral("streams")).toArray();
    // An entry that is not an object still adds a stream, with index -1 and an empty codecType,
    // which audio() and hasVideo() both pass over.
    for (const QJsonValue &stream : streams)
        result.streams << ProbedStream::fromJson(stream.toObject());
    const QJsonObject format = probe.value(QStringLiteral("format")).toObject();
    result.formatName = textFrom(format.value(QStringLiteral("format_name")));
    result.durationSeconds = realFrom(format.value(QStringLiteral("duration")));
    return result;
}

QList<ProbedStream> VideoProbe::audio() const
{
    QList<ProbedStream> audio;
    for (const ProbedStream &stream : streams) {
        if (stream.codecType == QLatin1String("audio"))
            audio << stream;
    }
    return audio;
}

bool VideoProbe::hasVideo() const
{
    static const QStringList stillImageCodecs{QStringLiteral("mjpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                              QStringLiteral("bmp")};
    for (const ProbedStream &stream : streams) {
        if (stream.codecType != QLatin1String("video") || stream.isAttachedPicture)
            continue;
        // A video stream without a codec name counts as moving picture; only a known still-image
        // codec rules it out.
        if (!stream.codecName || !stillImageCodecs.contains(*stream.codecName))
            return true;
    }
    return false;
}

} // namespace corvella
