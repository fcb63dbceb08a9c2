/*
 * Calculations on audio facts that callers have already gathered: loudness from a log, length and
 * sample rate from probe JSON, and the limits and estimates for shrinking an import. Nothing here
 * starts a process or opens a file. Unreadable values stay unset or take a fallback instead of
 * raising an error.
 */
#include "features/audio/enhance/audio_checks.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvella {

std::optional<double> integratedLoudness(const QString &log)
{
    static const QRegularExpression line(QStringLiteral(R"(I:\s*(-?\d+(?:\.\d+)?)\s*LUFS)"),
                                         QRegularExpression::MultilineOption);
    // The last match wins, so a log that repeats the figure as it runs yields its final one.
    std::optional<double> last;
    QRegularExpressionMatchIterator matches = line.globalMatch(log);
    while (matches.hasNext()) {
        bool ok = false;
        const double value = matches.next().captured(1).toDouble(&ok);
        if (ok)
            last = value;
    }
    return last;
}

ValidationVerdict verdictForLoudness(double lufs)
{
    // Both bounds are exclusive: -50 is tooQuiet and -40 is ok.
    if (!std::isfinite(lufs) || lufs < -50)
        return ValidationVerdict::silent;
    if (lufs < -40)
        return ValidationVerdict::tooQuiet;
    return ValidationVerdict::ok;
}

AudioProbe audioProbeFrom(const QJsonObject &probe, qint64 bytes)
{
    AudioProbe result;
    result.bytes = bytes;
    bool ok = false;
    // The number is expected as a JSON string; a plain JSON number would become empty text and
    // leave the length unset.
    const double duration =
        probe.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble(&ok);
    if (ok && std::isfinite(duration))
        result.durationSeconds = duration;
    const QJsonArray streams = probe.value(QStringLiteral("streams")).toArray();
    for (const QJsonValue &value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QStringLiteral("codec_type")).toString() != QStringLiteral("audio"))
            continue;
        const int rate = stream.value(QStringLiteral("sample_rate")).toString().toInt(&ok);
        if (ok)
            result.sampleRateHz = rate;
        // Only the first audio stream counts, even when its rate was unreadable.
        break;
    }
    return result;
}

namespace import_shrink {

std::chrono::seconds timeout(double durationSeconds)
{
    const double half = std::isfinite(durationSeconds) ? 0.5 * durationSeconds : 0;
    // 60 s of audio gives 90 s, 600 s gives 300 s and two hours stop at 1800 s.
    return std::chrono::seconds(std::llround(std::clamp(half, 90.0, 1800.0)));
}

QString durationText(std::chrono::seconds duration)
{
    const qint64 total = duration.count();
    return QStringLiteral("%1:%2:%3.000000")
        .arg(total / 3600)
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

bool worthKeeping(qint64 shrunkBytes, qint64 originalBytes)
{
    return shrunkBytes > 0 && double(shrunkBytes) <= 0.8 * double(originalBytes);
}

qint64 estimatedUploadBytes(qint64 bytes, const AppConfig &config, double durationSeconds)
{
    if (!config.importShrinkEnabled)
        return bytes;
    // The negated comparison also catches NaN.
    if (!(durationSeconds > 0) || durationSeconds < config.importShrinkMinSeconds || bytes <= 0)
        return bytes;
    const double kbps = double(bytes) * 8 / durationSeconds / 1000;
    if (kbps <= config.importShrinkMinKbps || kbps <= config.importShrinkKbps)
        return bytes;
    // The 1.05 adds five percent: 600 s at 64 kbps is 4,800,000 bytes, estimated as 5,040,000.
    const qint64 shrunk = std::llround(durationSeconds * config.importShrinkKbps * 1000 / 8 * 1.05);
    return std::min(bytes, shrunk);
}

} // namespace import_shrink

} // namespace corvella
