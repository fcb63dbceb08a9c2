/*
 * Turns a metrics record into JSON text and back. Writing passes the fields in turn to an ordered
 * builder, while reading takes the labels and numbers through small typed helpers that treat a
 * missing key and a stored null alike and throw on another type. Both directions spell the key
 * names out as literals, so a key renamed on one side must be renamed on the other, or its value
 * is lost on the way back.
 */
#include "domain/audio/metrics/transcription_metrics.h"

#include "core/models/json_read.h"
#include "core/models/ordered_json.h"

#include <QJsonValue>

namespace corvella {

namespace {

// QJsonObject::value() gives Undefined for a missing key and Null for a stored null. toJson()
// writes absent fields as null, so both have to read as absent.
bool absent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

std::optional<QString> optionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    // An empty text passes this check and is a value of its own, so the caller's value_or() does
    // not replace it.
    if (!value.isString())
        throw TranscriptionMetricsFormatError(("\"" + key + "\" is not text").toStdString());
    return value.toString();
}

// Hands back the raw JSON value, which is then either a number or absent. The two callers below
// therefore only test for absence before they convert it.
QJsonValue optionalNumber(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    // JSON has a single number type in Qt: isDouble() is true for a whole number such as 48000 as
    // well.
    if (!absent(value) && !value.isDouble())
        throw TranscriptionMetricsFormatError(("\"" + key + "\" is not a number").toStdString());
    return value;
}

std::optional<double> optionalReal(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = optionalNumber(json, key);
    return absent(value) ? std::nullopt : std::optional<double>(value.toDouble());
}

std::optional<qint64> optionalInteger(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = optionalNumber(json, key);
    // A stored 1250.9 is accepted and becomes 1250.
    return absent(value) ? std::nullopt : std::optional<qint64>(jsonread::truncatedInteger(value));
}

} // namespace

QByteArray TranscriptionMetrics::toJson() const
{
    // The order of these calls is the order of the keys in the text; a QJsonObject would sort them
    // by name instead.
    return OrderedJsonObject()
        .text(QStringLiteral("pathLabel"), pathLabel)
        .text(QStringLiteral("profile"), profile)
        .text(QStringLiteral("validatorVerdict"), validatorVerdict)
        .real(QStringLiteral("sourceDurationSeconds"), sourceDurationSeconds)
        .integer(QStringLiteral("sourceSampleRateHz"), sourceSampleRateHz)
        .integer(QStringLiteral("sourceBytes"), sourceBytes)
        .real(QStringLiteral("enhancedDurationSeconds"), enhancedDurationSeconds)
        .integer(QStringLiteral("enhancedSampleRateHz"), enhancedSampleRateHz)
        .integer(QStringLiteral("enhancedBytes"), enhancedBytes)
        .integer(QStringLiteral("enhanceMs"), enhanceMs)
        .integer(QStringLiteral("uploadMs"), uploadMs)
        .integer(QStringLiteral("geminiMs"), geminiMs)
        .integer(QStringLiteral("totalMs"), totalMs)
        .text(QStringLiteral("capturedAt"), capturedAt.toLocalIsoText())
        .toJson();
}

// The first label or number of the wrong type throws out of this method, so a caller never gets a
// half-read record.
TranscriptionMetrics TranscriptionMetrics::fromJson(const QJsonObject &json, const Timestamp &now)
{
    TranscriptionMetrics metrics;
    metrics.pathLabel = optionalText(json, QStringLiteral("pathLabel")).value_or(QStringLiteral("unknown"));
    metrics.profile = optionalText(json, QStringLiteral("profile")).value_or(QStringLiteral("none"));
    metrics.validatorVerdict = optionalText(json, QStringLiteral("validatorVerdict"));
    metrics.sourceDurationSeconds = optionalReal(json, QStringLiteral("sourceDurationSeconds"));
    metrics.sourceSampleRateHz = optionalInteger(json, QStringLiteral("sourceSampleRateHz"));
    metrics.sourceBytes = optionalInteger(json, QStringLiteral("sourceBytes"));
    metrics.enhancedDurationSeconds = optionalReal(json, QStringLiteral("enhancedDurationSeconds"));
    metrics.enhancedSampleRateHz = optionalInteger(json, QStringLiteral("enhancedSampleRateHz"));
    metrics.enhancedBytes = optionalInteger(json, QStringLiteral("enhancedBytes"));
    metrics.enhanceMs = optionalInteger(json, QStringLiteral("enhanceMs"));
    metrics.uploadMs = optionalInteger(json, QStringLiteral("uploadMs"));
    metrics.geminiMs = optionalInteger(json, QStringLiteral("geminiMs"));
    metrics.totalMs = optionalInteger(json, QStringLiteral("totalMs"));
    // toString() does not throw for a value that is not text, so capturedAt skips the type check
    // the other fields go through.
    const std::optional<Timestamp> capturedAt = Timestamp::tryParse(json.value(QStringLiteral("capturedAt")).toString());
    metrics.capturedAt = capturedAt.value_or(now);
    return metrics;
}

} // namespace corvella
