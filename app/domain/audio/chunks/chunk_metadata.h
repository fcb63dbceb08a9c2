#pragma once

#include "domain/audio/chunks/chunk_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

namespace corvella {

// A session's metadata file could not be read back.
class ChunkMetadataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What "metadata.json" of a chunk session holds.
struct ChunkSessionMetadata
{
    QString sessionId;
    QList<ChunkRecord> chunks;
};

// Compact UTF-8 JSON: {"sessionId":..,"chunks":[{"index","filePath","durationMs","status","transcript","error"}]},
// keys in that order, absent texts as null.
QByteArray encodeChunkMetadata(const ChunkSessionMetadata &metadata);

// Reads the file's text back. Throws ChunkMetadataError unless "sessionId" is a string, "chunks" an array and
// every chunk has an integer "index" of 0 or more, a string "filePath", an integer "durationMs" and a known
// "status"; "transcript" and "error" may be null or absent.
ChunkSessionMetadata decodeChunkMetadata(const QByteArray &json);

} // namespace corvella
