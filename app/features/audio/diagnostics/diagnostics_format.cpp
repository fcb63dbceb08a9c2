/*
 * Turns raw measurements into the short texts of the audio diagnostics, from sizes and lengths to
 * the change between a source and its upload. The functions keep no state of their own; the
 * current time and the localizations come in as arguments. A missing measurement reads as a dash
 * where it stands alone and is left out of a joined line. Decimals go through one helper on the C
 * locale, so the system's language does not change them.
 */
#include "features/audio/diagnostics/diagnostics_format.h"

#include "core/models/target_language.h"

#include <QLocale>
#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace corvella::diagnostics_format {

namespace {

const QString kNone = QStringLiteral("—");

// Numbers read the same in both languages: ASCII digits and a dot.
QString fixed(double value, int decimals)
{
    return QLocale::c().toString(value, 'f', decimals);
}

QString minutesAndSeconds(qint64 wholeSeconds)
{
    // Only the seconds are padded and there is no hour part: 65 gives 1:05 and 3725 gives 62:05.
    // Callers hold the value to 0 or more first.
    return QStringLiteral("%1:%2").arg(wholeSeconds / 60).arg(wholeSeconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString humanBytes(std::optional<qint64> bytes)
{
    if (!bytes)
        return kNone;
    if (*bytes < 1024)
        return QStringLiteral("%1 B").arg(*bytes);
    // The unit is chosen before rounding, so 1536 bytes read 1.5 KB and one byte under 1 MiB reads
    // 1024.0 KB.
    if (*bytes >= 1024 * 1024)
        return fixed(double(*bytes) / (1024.0 * 1024.0), 2) + QStringLiteral(" MB");
    return fixed(double(*bytes) / 1024.0, 1) + QStringLiteral(" KB");
}

QString sampleRate(std::optional<qint64> hertz)
{
    if (!hertz)
        return kNone;
    if (*hertz < 1000)
        return QStringLiteral("%1 Hz").arg(*hertz);
    // The remainder picks the decimals, not the rounded result: 16000 reads 16 kHz, but 16001
    // reads 16.0 kHz.
    return fixed(double(*hertz) / 1000.0, *hertz % 1000 == 0 ? 0 : 1) + QStringLiteral(" kHz");
}

QString wholeSampleRate(qint64 hertz)
{
    if (hertz < 1000)
        return QStringLiteral("%1 Hz").arg(hertz);
    // 44100 reads 44 kHz here, while sampleRate writes 44.1 kHz.
    return fixed(double(hertz) / 1000.0, 0) + QStringLiteral(" kHz");
}

QString metricDuration(std::optional<double> seconds)
{
    if (!seconds)
        return kNone;
    // Rounding comes before the split into minutes, so 119.6 becomes 120 and then 2:00. A negative
    // length reads 0:00.
    return minutesAndSeconds(std::max<qint64>(qRound64(*seconds), 0));
}

QString playerTime(double seconds)
{
    // A running clock counts finished seconds, so this rounds down where metricDuration rounds to
    // the nearest: 59.9 reads 0:59. The upper bound reads 27:46:39.
    const qint64 whole = std::clamp<qint64>(qint64(std::floor(seconds)), 0, 99'999);
    if (whole < 3600)
        return minutesAndSeconds(whole);
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: 1:02:05.
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString stageMs(std::optional<qint64> milliseconds)
{
    if (!milliseconds)
        return kNone;
    if (*milliseconds > 999)
        return fixed(double(*milliseconds) / 1000.0, 2) + QStringLiteral(" s");
    return QStringLiteral("%1 ms").arg(*milliseconds);
}

QString signedChange(double percent)
{
    // Rounding first keeps a sign off a change that reads as zero: both 0.4 and -0.4 give "0". The
    // sign is then turned over, since a positive input means the value shrank.
    const qint64 rounded = qRound64(percent);
    if (rounded == 0)
        return QStringLiteral("0");
    return rounded > 0 ? QStringLiteral("-%1").arg(rounded) : QStringLiteral("+%1").arg(-rounded);
}

QString capturedAgo(const QDateTime &capturedAt, const QDateTime &now)
{
    // A capture time later than now, as after the clock was set back, counts as 0 seconds.
    const qint64 seconds = std::max<qint64>(capturedAt.secsTo(now), 0);
    if (seconds < 60)
        return QStringLiteral("%1s ago").arg(seconds);
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1m ago").arg(minutes);
    // Each division drops its remainder, so 7199 seconds become 119 minutes and then "1h ago", and
    // 47 hours read "1d ago".
    const qint64 hours = minutes / 60;
    if (hours > 23)
        return QStringLiteral("%1d ago").arg(hours / 24);
    return QStringLiteral("%1h ago").arg(hours);
}

QString friendlyPath(const QString &pathLabel, const AppLocalizations &l10n)
{
    if (pathLabel == QLatin1String("voice_memo_inline"))
        return QStringLiteral("Voice memo (short path)");
    if (pathLabel == QLatin1String("voice_memo_job"))
        return QStringLiteral("Voice memo (job path)");
    if (pathLabel == QLatin1String("import"))
        return l10n.text(QStringLiteral("Audio import"), QStringLiteral("အသံဖိုင် တင်သွင်းမှု"));
    // A label not listed above is shown as it stands, so a record with a new path still says where
    // it came from.
    return pathLabel;
}

QString enhancedMeta(qint64 ffmpegMs, const std::optional<AudioProbe> &probe)
{
    // The length and the rate are tested one by one, since a probe can hold one without the other.
    // 1234 ms with no probe gives just "ffmpeg 1.23s".
    QStringList parts{QStringLiteral("ffmpeg ") + fixed(double(ffmpegMs) / 1000.0, 2) + QStringLiteral("s")};
    if (probe && probe->durationSeconds)
        parts << metricDuration(probe->durationSeconds);
    if (probe && probe->sampleRateHz)
        parts << wholeSampleRate(*probe->sampleRateHz);
    return parts.join(QStringLiteral(" · "));
}

QString languageDisplay(const std::optional<QString> &code, const AppLocalizations &l10n)
{
    if (!code || code->isEmpty())
        return l10n.text(QStringLiteral("Default"), QStringLiteral("မူလ"), "audio diagnostics");
    const TargetLanguage language = TargetLanguage::fromCode(code);
    if (language.icon())
        return language.displayName(l10n);
    return language.flag() + QLatin1Char(' ') + language.displayName(l10n);
}

ReductionFooter reductionFooter(const TranscriptionMetrics &metrics)
{
    std::optional<double> durationChange;
    std::optional<double> sizeChange;
    // The source is the divisor, so it must be above 0. A source of 120 s cut to 90 s gives 30 /
    // 120 * 100 = 25, written "-25% duration".
    if (metrics.sourceDurationSeconds && metrics.enhancedDurationSeconds && *metrics.sourceDurationSeconds > 0) {
        durationChange = (*metrics.sourceDurationSeconds - *metrics.enhancedDurationSeconds)
                         / *metrics.sourceDurationSeconds * 100.0;
    }
    if (metrics.sourceBytes && metrics.enhancedBytes && *metrics.sourceBytes >= 1) {
        sizeChange = double(*metrics.sourceBytes - *metrics.enhancedBytes) / double(*metrics.sourceBytes) * 100.0;
    }
    ReductionFooter footer;
    QStringList parts;
    if (durationChange)
        parts << signedChange(*durationChange) + QStringLiteral("% duration");
    if (sizeChange)
        parts << signedChange(*sizeChange) + QStringLiteral("% bytes");
    footer.text = parts.join(QStringLiteral(" · "));
    // The duration decides whenever it is known, so 25% shorter but 10% larger is still good. The
    // unrounded value is judged: a growth of 0.3% reads "0" yet is not good. With nothing to
    // compare the footer stays good.
    const std::optional<double> judged = durationChange ? durationChange : sizeChange;
    footer.good = !judged || *judged >= 0;
    return footer;
}

} // namespace corvella::diagnostics_format
