/*
 * Turns a session's id and part records into JSON text and back. Writing builds the objects by
 * hand and leaves only the escaping of texts to Qt; reading parses with Qt and checks each field
 * it takes before converting it. Every check that fails ends in reject, so a caller gets either
 * the complete metadata or a ChunkMetadataError, never a partial list.
 */
#include "domain/audio/chunks/chunk_metadata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace corvella {

namespace {

// A JSON string literal with Qt's escaping. QJsonObject would sort the keys, and the file keeps them in the
// order readers of earlier versions expect, so objects are written by hand around the escaped values.
QByteArray jsonString(const QString &text)
{
    // Qt writes only arrays and objects as documents, so the text goes into an array of one and
    // the two brackets are cut off again: ["a"] becomes "a", quotes kept.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// An empty text is written as "" and an absent one as null, so optionalString can tell them apart
// when reading.
QByteArray jsonOptionalString(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : QByteArrayLiteral("null");
}

[[noreturn]] void reject(const char *why)
{
    throw ChunkMetadataError(std::string("metadata rejected: ") + why);
}

// A number written as a string is rejected, and so is 3.5, while 3.0 passes as 3. The range is
// tested before the cast, because converting a double that does not fit into qint64 is undefined.
qint64 requireInteger(const QJsonObject &object, const QString &key, qint64 minimum)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) {
        reject("a number is missing");
    }
    const double number = value.toDouble();
    // Within the range a double holds exactly, and whole.
    if (std::floor(number) != number || number < double(minimum) || number > 9'007'199'254'740'992.0) {
        reject("a number is not a whole number in range");
    }
    return qint64(number);
}

std::optional<QString> optionalString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isString()) {
        reject("a text is neither a string nor null");
    }
    return value.toString();
}

ChunkRecord decodeRecord(const QJsonValue &value)
{
    if (!value.isObject()) {
        reject("a chunk is not an object");
    }
    const QJsonObject object = value.toObject();
    ChunkRecord record;
    const qint64 index = requireInteger(object, QStringLiteral("index"), 0);
    // requireInteger lets through far more than an int holds; 2147483648 would not survive the
    // cast below.
    if (index > std::numeric_limits<int>::max()) {
        reject("an index is too large");
    }
    record.index = int(index);
    const QJsonValue path = object.value(QStringLiteral("filePath"));
    if (!path.isString()) {
        reject("a file path is missing");
    }
    record.filePath = path.toString();
    // The lowest possible minimum lets a negative duration through; skippedChunkPlaceholder counts
    // such a value as zero.
    record.durationMs = requireInteger(object, QStringLiteral("durationMs"), std::numeric_limits<qint64>::min());
    const QJsonValue status = object.value(QStringLiteral("status"));
    // A status that is not a string takes the same way out as an unknown name.
    const std::optional<ChunkStatus> parsed = status.isString() ? chunkStatusFromName(status.toString()) : std::nullopt;
    if (!parsed) {
        reject("a status is missing or unknown");
    }
    record.status = *parsed;
    record.transcript = optionalString(object, QStringLiteral("transcript"));
    record.error = optionalString(object, QStringLiteral("error"));
    return record;
}

} // namespace

QByteArray encodeChunkMetadata(const ChunkSessionMetadata &metadata)
{
    QByteArray out;
    out += "{\"sessionId\":" + jsonString(metadata.sessionId) + ",\"chunks\":[";
    for (qsizetype i = 0; i < metadata.chunks.size(); ++i) {
        const ChunkRecord &record = metadata.chunks.at(i);
        if (i > 0) {
            out += ',';
        }
        out += "{\"index\":" + QByteArray::number(record.index);
        out += ",\"filePath\":" + jsonString(record.filePath);
        out += ",\"durationMs\":" + QByteArray::number(record.durationMs);
        out += ",\"status\":" + jsonString(chunkStatusName(record.status));
        out += ",\"transcript\":" + jsonOptionalString(record.transcript);
        out += ",\"error\":" + jsonOptionalString(record.error) + '}';
    }
    out += "]}";
    return out;
}

// One bad chunk rejects the whole file. Keys not asked for are ignored, and repeated indices are
// not looked for; the chunks keep the order of the array.
ChunkSessionMetadata decodeChunkMetadata(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        reject("not a JSON object");
    }
    const QJsonObject root = document.object();
    const QJsonValue sessionId = root.value(QStringLiteral("sessionId"));
    const QJsonValue chunks = root.value(QStringLiteral("chunks"));
    if (!sessionId.isString() || !chunks.isArray()) {
        reject("sessionId or chunks missing");
    }
    ChunkSessionMetadata metadata;
    metadata.sessionId = sessionId.toString();
    for (const QJsonValue &chunk : chunks.toArray()) {
        metadata.chunks.append(decodeRecord(chunk));
    }
    return metadata;
}

} // namespace corvella
