#pragma once

#include "core/models/timestamp.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

namespace corvella {

// A stored metrics record holds a value of the wrong type.
class TranscriptionMetricsFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a transcription's record keeps of a probed audio file: its duration and sample rate when known, and
// its size.
struct MeasuredAudio
{
    std::optional<double> durationSeconds;
    std::optional<qint64> sampleRateHz;
    qint64 bytes = 0;
};

// The record one transcription leaves for its note: the path it took, the enhancement profile, the
// validator's verdict, the source and enhanced audio, and how long each stage took.
struct TranscriptionMetrics
{
    QString pathLabel = QStringLiteral("unknown");
    QString profile = QStringLiteral("none");
    std::optional<QString> validatorVerdict;
    std::optional<double> sourceDurationSeconds;
    std::optional<qint64> sourceSampleRateHz;
    std::optional<qint64> sourceBytes;
    std::optional<double> enhancedDurationSeconds;
    std::optional<qint64> enhancedSampleRateHz;
    std::optional<qint64> enhancedBytes;
    std::optional<qint64> enhanceMs;
    std::optional<qint64> uploadMs;
    std::optional<qint64> geminiMs;
    std::optional<qint64> totalMs;
    Timestamp capturedAt;

    // The 14 keys in their fixed order, absent values as null, capturedAt as local ISO text.
    QByteArray toJson() const;
    // Missing or null labels read as "unknown" and "none"; whole-number fields cut off any fraction; a
    // missing or unparsable capturedAt reads as `now`. Throws TranscriptionMetricsFormatError for a value of
    // the wrong type.
    static TranscriptionMetrics fromJson(const QJsonObject &json, const Timestamp &now);

    bool operator==(const TranscriptionMetrics &) const = default;
};

} // namespace corvella
