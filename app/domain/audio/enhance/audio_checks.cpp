/*
 * Turns what FFmpeg and FFprobe report into plain values, with no state and no file access. The
 * number from integratedLoudness is meant for verdictForLoudness, and what cannot be parsed stays
 * unset instead of becoming zero.
 */
#include "domain/audio/enhance/audio_checks.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace corvella {

std::optional<double> integratedLoudness(const QString &log)
{
    static const QRegularExpression line(QStringLiteral(R"(I:\s*(-?\d+(?:\.\d+)?)\s*LUFS)"),
                                         QRegularExpression::MultilineOption);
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
    // The finite test is needed because NaN fails both comparisons and would pass as ok. Exactly
    // -50 is tooQuiet and exactly -40 is ok.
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
        // Stops at the first audio stream even if its rate was unreadable, so a later stream's
        // rate is never reported in its place.
        break;
    }
    return result;
}

} // namespace corvella
