#include "domain/audio/chunks/chunk_session_recovery.h"

#include "core/errors/error_helpers.h"
#include "core/files/off_loop.h"
#include "core/files/whole_file.h"
#include "domain/audio/chunks/chunk_metadata.h"
#include "ffmpeg/ffmpeg_runner.h"
#include "logging/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvella {

namespace {

// The manager's tag: a take's log lines, from its start to its recovery, read as one story.
const QString kChunkSessionRecoveryTag = QStringLiteral("ChunkManager");
const QString kRecoveryFolderPrefix = QStringLiteral("chunks_");
// Far above what a day of parts writes; a larger file is not ours.
constexpr qint64 kMaxMetadataBytes = 64 * 1024 * 1024;

struct Candidate
{
    qint64 startedMs = 0;
    QString path;
};

struct Scan
{
    QString folder;
    ChunkSessionMetadata metadata;
    // Recordings started during this session, oldest first.
    QList<Candidate> unfinished;
};

qint64 folderNumber(const QString &name)
{
    bool ok = false;
    const qint64 number = name.mid(kRecoveryFolderPrefix.size()).toLongLong(&ok);
    return ok ? number : 0;
}

// The recordings the recorder started after the session began and before any later session began: what the
// take was recording when the app died. A later session's recording is never taken into this one.
QList<Candidate> unfinishedRecordings(const QDir &root, qint64 sessionStart, qint64 nextSessionStart)
{
    static const QRegularExpression pattern(QStringLiteral("^rec_(\\d{1,18})\\.m4a$"));
    QList<Candidate> found;
    const QFileInfoList files = root.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo &file : files) {
        const QRegularExpressionMatch match = pattern.match(file.fileName());
        if (!match.hasMatch()) {
            continue;
        }
        const qint64 started = match.captured(1).toLongLong();
        if (started >= sessionStart && started < nextSessionStart) {
            found.append({started, file.absoluteFilePath()});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const Candidate &a, const Candidate &b) { return a.startedMs < b.startedMs; });
    return found;
}

// Throws on a failure that ends recovery; none when no session was left behind.
std::optional<Scan> scanTemporaryFolder(const QString &temporaryFolder)
{
    const QDir root(temporaryFolder);
    if (!root.exists()) {
        return std::nullopt; // nothing was ever recorded here
    }
    QFileInfoList folders;
    const QDir::Filters onlyFolders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QFileInfo &entry : root.entryInfoList(onlyFolders, QDir::Name)) {
        if (entry.fileName().startsWith(kRecoveryFolderPrefix)) {
            folders.append(entry);
        }
    }
    std::stable_sort(folders.begin(), folders.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return folderNumber(a.fileName()) > folderNumber(b.fileName());
    });
    for (const QFileInfo &folder : folders) {
        const QFileInfo metadataFile(QDir(folder.absoluteFilePath()).filePath(QStringLiteral("metadata.json")));
        if (!metadataFile.isFile() || metadataFile.isSymLink()) {
            continue;
        }
        if (metadataFile.size() > kMaxMetadataBytes) {
            throw ChunkMetadataError("metadata file too large");
        }
        Scan scan;
        scan.folder = folder.absoluteFilePath();
        scan.metadata = decodeChunkMetadata(readWholeFile(metadataFile.absoluteFilePath()));
        // A stored path is never trusted: a part is the file its index names in this folder.
        for (ChunkRecord &record : scan.metadata.chunks) {
            record.filePath = QDir(scan.folder).filePath(chunkFileName(record.index));
        }
        bool numericId = false;
        const qint64 sessionStart = scan.metadata.sessionId.toLongLong(&numericId);
        if (numericId) {
            qint64 nextSessionStart = std::numeric_limits<qint64>::max();
            for (const QFileInfo &other : folders) {
                const qint64 number = folderNumber(other.fileName());
                if (number > sessionStart) {
                    nextSessionStart = std::min(nextSessionStart, number);
                }
            }
            scan.unfinished = unfinishedRecordings(root, sessionStart, nextSessionStart);
        }
        return scan;
    }
    return std::nullopt;
}

bool hasAudioStream(const QJsonObject &probe)
{
    const QJsonArray streams = probe.value(QStringLiteral("streams")).toArray();
    return std::any_of(streams.begin(), streams.end(), [](const QJsonValue &stream) {
        return stream.toObject().value(QStringLiteral("codec_type")).toString() == QStringLiteral("audio");
    });
}

int nextFreeIndex(const QString &folder, const QList<ChunkRecord> &records)
{
    int index = 0;
    for (const ChunkRecord &record : records) {
        index = std::max(index, record.index + 1);
    }
    // A part file no record lists (the app died between writing it and listing it) is not overwritten.
    while (QFileInfo::exists(QDir(folder).filePath(chunkFileName(index)))) {
        ++index;
    }
    return index;
}

// Started from a copy of the environment, so that the search does not depend on the recovery object.
QCoro::Task<std::unique_ptr<ChunkManager>> recoverNewest(ChunkSessionEnvironment environment)
{
    environment = environment.completed();
    std::optional<Scan> scan;
    try {
        const QString temporaryFolder = environment.temporaryFolder();
        auto scanning = runOffLoop([temporaryFolder] { return scanTemporaryFolder(temporaryFolder); });
        scan = co_await scanning;
    } catch (const std::exception &error) {
        logLine(kChunkSessionRecoveryTag, QStringLiteral("Recovery failed: ") + safeErrorText(error));
        co_return std::unique_ptr<ChunkManager>();
    }
    if (!scan) {
        co_return std::unique_ptr<ChunkManager>();
    }

    const std::shared_ptr<const FfmpegRunner> ffmpeg = environment.ffmpeg;
    auto manager = std::make_unique<ChunkManager>(std::move(environment), scan->folder, scan->metadata);
    for (const Candidate &candidate : scan->unfinished) {
        const std::optional<QJsonObject> probe = co_await ffmpeg->probe(candidate.path);
        const std::optional<double> seconds = probe ? FfmpegRunner::durationSeconds(*probe) : std::nullopt;
        if (!probe || !hasAudioStream(*probe) || !seconds || *seconds <= 0) {
            logLine(kChunkSessionRecoveryTag, QStringLiteral("Left an unreadable recording of the take in place"));
            continue;
        }
        ChunkRecord record;
        record.index = nextFreeIndex(scan->folder, manager->chunks());
        record.filePath = QDir(scan->folder).filePath(chunkFileName(record.index));
        record.durationMs = qint64(std::llround(*seconds * 1000.0));
        if (!QFile::rename(candidate.path, record.filePath)) {
            logLine(kChunkSessionRecoveryTag, QStringLiteral("Could not move the unfinished part into the session"));
            continue;
        }
        manager->adoptPart(record);
        logLine(kChunkSessionRecoveryTag,
                QStringLiteral("Took in unfinished chunk %1 (%2s)").arg(record.index).arg(record.durationMs / 1000));
    }
    logLine(kChunkSessionRecoveryTag, QStringLiteral("Recovered session %1 with %2 chunks")
                      .arg(manager->sessionId())
                      .arg(manager->chunks().size()));
    co_return manager;
}

} // namespace

ChunkSessionRecovery::ChunkSessionRecovery(ChunkSessionEnvironment environment)
    : m_environment(std::move(environment))
{
}

QCoro::Task<std::unique_ptr<ChunkManager>> ChunkSessionRecovery::recoverNewestSession() const
{
    return recoverNewest(m_environment);
}

} // namespace corvella
