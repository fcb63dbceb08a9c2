/*
 * Gives states and part indices the texts used on disk and in transcripts. A state's enum value is
 * its position in kStatusNames, so both must keep the same order.
 */
#include "domain/audio/chunks/chunk_record.h"

#include <algorithm>
#include <array>

namespace corvella {

namespace {

const std::array<QString, 5> kStatusNames = {
    QStringLiteral("pending"), QStringLiteral("transcribing"), QStringLiteral("completed"),
    QStringLiteral("failed"),  QStringLiteral("skipped"),
};

} // namespace

QString chunkStatusName(ChunkStatus status)
{
    return kStatusNames[std::size_t(status)];
}

std::optional<ChunkStatus> chunkStatusFromName(const QString &name)
{
    const auto found = std::find(kStatusNames.begin(), kStatusNames.end(), name);
    if (found == kStatusNames.end()) {
        return std::nullopt;
    }
    return ChunkStatus(found - kStatusNames.begin());
}

QString chunkFileName(int index)
{
    return QStringLiteral("chunk_%1.m4a").arg(index, 3, 10, QLatin1Char('0'));
}

QString skippedChunkPlaceholder(qint64 durationMs)
{
    // Rounds up: 60'001 ms gives 120'000 / 60'000 = 2. Zero or less still counts as 1 minute.
    const qint64 minutes = std::clamp<qint64>((std::max<qint64>(durationMs, 0) + 59'999) / 60'000, 1, 999);
    return QStringLiteral("[skipped ~%1 min of audio]").arg(minutes);
}

} // namespace corvella
