#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// What the loudness check says about a recording before it is transcribed or imported.
enum class ValidationVerdict { ok, tooQuiet, silent };

// The filters of the loudness check: integrated loudness, and silences of half a second under -50 dB.
inline const QString kValidationFilters = QStringLiteral("ebur128=peak=true,silencedetect=noise=-50dB:d=0.5");

// The integrated loudness (LUFS) in an FFmpeg log of the loudness check: the last "I: … LUFS" line, which is
// the summary (the lines before it are the running values). None when the log holds no such line.
std::optional<double> integratedLoudness(const QString &log);

// Below -50 LUFS nothing usable was said; below -40 speech is there but too quiet to trust.
ValidationVerdict verdictForLoudness(double lufs);

// What FFprobe says about a file.
struct AudioProbe
{
    // Of the container.
    std::optional<double> durationSeconds;
    // Of the first audio stream.
    std::optional<int> sampleRateHz;
    qint64 bytes = 0;

    bool operator==(const AudioProbe &) const = default;
};

// The probe of FFprobe's JSON for a file of `bytes`.
AudioProbe audioProbeFrom(const QJsonObject &probe, qint64 bytes);

} // namespace corvella
