#pragma once

#include <QString>

#include <optional>

namespace corvella {

// Where a finished part stands with its transcription. Stored by name, in this order.
enum class ChunkStatus { pending, transcribing, completed, failed, skipped };

QString chunkStatusName(ChunkStatus status);
std::optional<ChunkStatus> chunkStatusFromName(const QString &name);

// One finished part of a take.
struct ChunkRecord
{
    int index = 0;
    QString filePath;
    // Recorded time of the part, pauses left out.
    qint64 durationMs = 0;
    ChunkStatus status = ChunkStatus::pending;
    // The part's transcript, or the placeholder of a skipped part.
    std::optional<QString> transcript;
    // Why transcription failed or the part was skipped.
    std::optional<QString> error;

    bool operator==(const ChunkRecord &) const = default;
};

// "chunk_000.m4a", "chunk_010.m4a", "chunk_1000.m4a": the index padded to three digits.
QString chunkFileName(int index);

// What a skipped part contributes to the transcript: "[skipped ~N min of audio]", N its minutes rounded up and
// kept within 1..999, so a reader sees roughly how much is missing.
QString skippedChunkPlaceholder(qint64 durationMs);

} // namespace corvella
