/*
 * Turns the exit state and captured output of an FFprobe run into a parsed description or a reason
 * for its absence. fromRun() tests in a fixed order, the refusal in the log, the exit, the JSON
 * and then the format name, and only a description that passes them all is handed on.
 */
#include "ffmpeg/ffmpeg_probe.h"

#include "ffmpeg/ffmpeg_inputs.h"

#include <QJsonDocument>

namespace corvella {

namespace {

std::optional<QJsonObject> parseDescription(const QByteArray &output)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // formatName() reads from this object, so JSON without it does not count as a description.
    if (!object.value(QStringLiteral("format")).isObject()) {
        return std::nullopt;
    }
    return object;
}

} // namespace

QString FfmpegProbe::formatName() const
{
    if (!description) {
        return QString();
    }
    return description->value(QStringLiteral("format")).toObject().value(QStringLiteral("format_name")).toString();
}

FfmpegProbe FfmpegProbe::fromRun(bool exitedWell, const QByteArray &output, const QByteArray &errors)
{
    // Comes before the exit check, because a refused run can also exit with a failure and would
    // then be reported as merely Unreadable.
    if (ffmpeg_inputs::logRefusedInput(QString::fromUtf8(errors))) {
        return failed(Failure::RefusedFormat);
    }
    if (!exitedWell) {
        return failed(Failure::Unreadable);
    }
    FfmpegProbe probe;
    probe.description = parseDescription(output);
    if (!probe.description) {
        return failed(Failure::Unreadable);
    }
    // FFprobe holds to the allow-list itself; this check keeps a description of another format from ever
    // reaching a caller should a build of it not.
    if (!ffmpeg_inputs::isAllowedFormat(probe.formatName())) {
        return failed(Failure::RefusedFormat);
    }
    // A new probe starts as Unreadable, so probed() stays false until this line.
    probe.failure = Failure::None;
    return probe;
}

FfmpegProbe FfmpegProbe::failed(Failure failure)
{
    FfmpegProbe probe;
    probe.failure = failure;
    return probe;
}

} // namespace corvella
