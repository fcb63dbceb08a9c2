#pragma once

#include "core/l10n/app_localizations.h"
#include "domain/audio/enhance/audio_checks.h"
#include "domain/audio/metrics/transcription_metrics.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvella {

// How the diagnostics section and its metrics panel write sizes, rates, lengths and ages.
namespace diagnostics_format {

// "—" for none; below 1,024 bytes "N B"; from 1 MiB "N.NN MB"; in between "N.N KB".
QString humanBytes(std::optional<qint64> bytes);
// "—" for none; below 1,000 "N Hz"; else kHz, whole when a multiple of 1,000 ("16 kHz"), else one decimal
// ("44.1 kHz").
QString sampleRate(std::optional<qint64> hertz);
// The preview's meta line rate: below 1,000 "N Hz", else kHz without decimals.
QString wholeSampleRate(qint64 hertz);
// A recording's length from seconds: "—" for none; whole seconds rounded first, then minutes and padded
// seconds ("2:00", never "1:60").
QString metricDuration(std::optional<double> seconds);
// A player's time: whole seconds held to 0 … 99,999; under an hour "M:SS", else "H:MM:SS".
QString playerTime(double seconds);
// A stage's time: "—" for none; above 999 ms seconds with two decimals ("1.23 s"), else "N ms".
QString stageMs(std::optional<qint64> milliseconds);
// A change in per cent, rounded: a saving (positive) reads "-25", none "0", a growth "+12".
QString signedChange(double percent);
// How long ago: seconds, minutes, hours, then days after 23 hours ("45s ago", "1h ago", "1d ago").
QString capturedAgo(const QDateTime &capturedAt, const QDateTime &now);
// A metrics record's path label for people.
QString friendlyPath(const QString &pathLabel, const AppLocalizations &l10n);
// The preview's line: "ffmpeg 1.23s · 1:05 · 16 kHz", the length and rate only when probed.
QString enhancedMeta(qint64 ffmpegMs, const std::optional<AudioProbe> &probe);
// "Default" for no code; the display name alone for an entry with an icon (keep the original language),
// else its flag, a blank and its name.
QString languageDisplay(const std::optional<QString> &code, const AppLocalizations &l10n);

// The line under the compare row: how much shorter and smaller the upload was than the source.
struct ReductionFooter
{
    // Empty when the record has nothing to compare.
    QString text;
    // Green when the upload did not grow (by duration, else by size); red otherwise.
    bool good = true;
};
ReductionFooter reductionFooter(const TranscriptionMetrics &metrics);

} // namespace diagnostics_format

} // namespace corvella
