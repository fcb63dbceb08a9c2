/*
 * Writes each finished part to disk and mirrors the list of parts into a metadata file after every
 * change to it. startSession must finish before commitChunk, while the recovery constructor takes
 * over an existing folder. Changes are made in memory on the event loop and handed to m_disk as
 * copies, so its jobs do not touch the object. Transcription results go through settleOne, which
 * saves and wakes waitForAllTranscriptions once the last awaited part has its first result.
 */
#include "domain/audio/chunks/chunk_manager.h"

#include "core/db/serial_worker.h"
#include "core/errors/error_helpers.h"
#include "core/errors/log_safe_text.h"
#include "coro/next_emission.h"
#include "domain/audio/chunks/chunk_files.h"
#include "domain/audio/chunks/chunk_metadata.h"
#include "logging/log.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>

#include <algorithm>
#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("ChunkManager");
// ChunkSessionRecovery looks for these same two names, so a change here hides sessions from it
// unless it changes too.
const QString kMetadataName = QStringLiteral("metadata.json");
const QString kFolderPrefix = QStringLiteral("chunks_");

bool isAwaitingResult(ChunkStatus status)
{
    return status == ChunkStatus::pending || status == ChunkStatus::transcribing;
}

} // namespace

// completed() fills the clocks and folder lookups, so they can be called without a check.
// m_environment must stay declared before m_chunkStartedAt, whose initial value reads its clock.
ChunkManager::ChunkManager(ChunkSessionEnvironment environment, QObject *parent)
    : QObject(parent)
    , m_environment(environment.completed())
    , m_disk(std::make_unique<SerialWorker>())
    , m_chunkStartedAt(m_environment.steadyNow())
{
}

ChunkManager::ChunkManager(ChunkSessionEnvironment environment, QString folder, const ChunkSessionMetadata &stored,
                           QObject *parent)
    : ChunkManager(std::move(environment), parent)
{
    m_sessionId = stored.sessionId;
    m_folder = std::move(folder);
    m_records = stored.chunks;
    for (const ChunkRecord &record : std::as_const(m_records)) {
        m_nextIndex = std::max(m_nextIndex, record.index + 1);
        // Only parts still waiting for a result are waited for: a skipped part never gets one.
        if (isAwaitingResult(record.status)) {
            m_awaiting.insert(record.index);
        }
    }
}

ChunkManager::~ChunkManager() = default;

QCoro::Task<> ChunkManager::startSession()
{
    if (!m_sessionId.isEmpty()) {
        throw std::logic_error("a chunk manager holds one session");
    }
    const QString root = m_environment.temporaryFolder();
    const qint64 startedMs = m_environment.wallClockMs();
    // Claims the name before the first await, so a second call fails even while the first one is still running.
    m_sessionId = QString::number(startedMs);
    // The manager may be destroyed while the folder is being made; members are touched again only
    // if this is still set.
    QPointer<ChunkManager> self(this);
    auto making = m_disk->run([root, startedMs] {
        if (!QDir().mkpath(root)) {
            throw ChunkFileError("cannot create the temporary folder");
        }
        // A name is taken only when two sessions start within one millisecond; the next free one serves.
        for (qint64 id = startedMs;; ++id) {
            const QString folder = QDir(root).filePath(kFolderPrefix + QString::number(id));
            if (makeNewPrivateFolder(folder)) {
                return std::make_pair(QString::number(id), folder);
            }
        }
    });
    const auto [id, folder] = co_await making;
    if (!self) {
        co_return;
    }
    // May differ from the claimed name: if "chunks_1000" is taken, the session becomes 1001.
    m_sessionId = id;
    m_folder = folder;
    m_chunkStartedAt = m_environment.steadyNow();
    logLine(kTag, QStringLiteral("Session %1 started").arg(m_sessionId));
}

QCoro::Task<ChunkRecord> ChunkManager::commitChunk(QByteArray bytes)
{
    // Tests the folder and not the id, which is already set while the folder is still being made.
    if (m_folder.isEmpty()) {
        throw std::logic_error("commitChunk before startSession");
    }
    ChunkRecord record;
    // Taken before the await, so that overlapping commits write to different files. The duration
    // is read now too, which keeps the disk time out of it.
    record.index = m_nextIndex++;
    record.filePath = QDir(m_folder).filePath(chunkFileName(record.index));
    record.durationMs = currentChunkElapsed().count();
    const qsizetype size = bytes.size();

    QPointer<ChunkManager> self(this);
    auto writing = m_disk->run([path = record.filePath, bytes = std::move(bytes)] { writeFileWhole(path, bytes); });
    try {
        co_await writing;
    } catch (...) {
        // Hands the index back unless a later commit already took the next one.
        if (self && m_nextIndex == record.index + 1) {
            // A failed commit of 3 with m_nextIndex at 4 goes back to 3; at 5, part 4 is already
            // taken and lowering would hand it out twice.
            --m_nextIndex;
        }
        throw;
    }
    if (!self) {
        co_return record;
    }
    m_records.append(record);
    m_awaiting.insert(record.index);
    saveMetadata();
    logLine(kTag, QStringLiteral("Committed chunk %1 (%2 KB, %3s)")
                      .arg(record.index)
                      .arg(qRound(double(size) / 1024.0))
                      .arg(record.durationMs / 1000));
    co_return record;
}

// The index must not be listed yet, as nothing here checks for it. An old transcript or error is
// dropped, because the part counts as not yet transcribed.
void ChunkManager::adoptPart(ChunkRecord record)
{
    record.status = ChunkStatus::pending;
    record.transcript.reset();
    record.error.reset();
    m_nextIndex = std::max(m_nextIndex, record.index + 1);
    m_records.append(record);
    m_awaiting.insert(record.index);
    saveMetadata();
}

QCoro::Task<> ChunkManager::cleanupSession()
{
    if (m_folder.isEmpty()) {
        co_return;
    }
    QPointer<ChunkManager> self(this);
    const QString id = m_sessionId;
    // Queued behind the writes asked for earlier, so none of them can put a file back after the
    // removal.
    auto removing = m_disk->run([folder = m_folder] {
        QDir dir(folder);
        if (dir.exists() && !dir.removeRecursively()) {
            throw ChunkFileError("the session folder could not be removed whole");
        }
    });
    try {
        co_await removing;
        logLine(kTag, QStringLiteral("Session %1 cleaned up").arg(id));
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("Cleanup failed: ") + safeErrorText(error));
    }
}

QCoro::Task<> ChunkManager::waitForDiskWrites()
{
    // An empty job: the disk thread works in order, so once this one is done the earlier ones are
    // too. A failed metadata save was only logged and does not show here.
    auto flushing = m_disk->run([] {});
    co_await flushing;
}

void ChunkManager::saveMetadata()
{
    const QString target = QDir(m_folder).filePath(kMetadataName);
    // Encoded on the event loop, so the job holds a fixed snapshot while m_records goes on
    // changing. Each save carries the whole list, so the next one that succeeds makes good a
    // failed one.
    const QByteArray json = encodeChunkMetadata({m_sessionId, m_records});
    // Started without waiting: the disk thread writes the states in the order they were made, so the newest
    // one is the last on disk.
    m_disk->run([target, json, beforeReplace = m_environment.beforeMetadataReplaced] {
        try {
            writeFileWhole(target, json, beforeReplace);
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("Failed to save metadata: ") + safeErrorText(error));
        }
    });
}

QStringList ChunkManager::chunkFilePaths() const
{
    QList<ChunkRecord> sorted = m_records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ChunkRecord &a, const ChunkRecord &b) { return a.index < b.index; });
    QStringList paths;
    for (const ChunkRecord &record : sorted) {
        if (QFileInfo::exists(record.filePath)) {
            paths.append(record.filePath);
        }
    }
    return paths;
}

// Goes by the text and not the status, so the placeholder of a skipped part appears in its place.
// Texts A, empty and B give A, a blank line and B.
QString ChunkManager::getAssembledTranscript() const
{
    QStringList parts;
    for (const ChunkRecord &record : m_records) {
        if (record.transcript && !record.transcript->isEmpty()) {
            parts.append(*record.transcript);
        }
    }
    return parts.join(QStringLiteral("\n\n"));
}

bool ChunkManager::hasAnyCompletedChunk() const
{
    return std::any_of(m_records.begin(), m_records.end(), [](const ChunkRecord &record) {
        return record.status == ChunkStatus::completed && record.transcript && !record.transcript->isEmpty();
    });
}

QList<ChunkRecord> ChunkManager::getFailedChunks() const
{
    QList<ChunkRecord> failed;
    std::copy_if(m_records.begin(), m_records.end(), std::back_inserter(failed),
                 [](const ChunkRecord &record) { return record.status == ChunkStatus::failed; });
    return failed;
}

void ChunkManager::onChunkTranscribed(int index, const QString &transcript)
{
    if (index < 0 || index >= m_records.size()) {
        return;
    }
    ChunkRecord &record = m_records[index];
    record.status = ChunkStatus::completed;
    record.transcript = transcript;
    record.error.reset();
    // Comes after the record is changed, because settleOne writes out m_records and may wake
    // waiters who read it.
    settleOne(index);
    logLine(kTag, QStringLiteral("Chunk %1 transcribed (%2 chars)").arg(index).arg(transcript.size()));
}

void ChunkManager::onChunkTranscriptionFailed(int index, const QString &error)
{
    if (index < 0 || index >= m_records.size()) {
        return;
    }
    ChunkRecord &record = m_records[index];
    record.status = ChunkStatus::failed;
    record.error = error;
    settleOne(index);
    logLine(kTag, QStringLiteral("Chunk %1 failed: %2").arg(index).arg(logSafeText(error)));
}

// With parts 0 and 1 awaited, the result of 0 stays silent and the result of 1 empties the set and
// emits. A second result for 1 finds nothing to remove and does not emit again.
void ChunkManager::settleOne(int index)
{
    saveMetadata();
    // Only the first result of a part counts: a later one (a retry after a failure) is not awaited by anyone.
    if (m_awaiting.remove(index) && m_awaiting.isEmpty()) {
        Q_EMIT transcriptionsSettled();
    }
}

void ChunkManager::markChunkSkipped(int index, const QString &reason)
{
    if (index < 0 || index >= m_records.size()) {
        return;
    }
    ChunkRecord &record = m_records[index];
    record.status = ChunkStatus::skipped;
    record.transcript = skippedChunkPlaceholder(record.durationMs);
    record.error = reason;
    saveMetadata();
    logLine(kTag, QStringLiteral("Chunk %1 marked skipped (%2)").arg(index).arg(reason));
}

int ChunkManager::markAllUntranscribedSkipped()
{
    int marked = 0;
    for (int j = 0; j < m_records.size(); ++j) {
        const ChunkStatus status = m_records.at(j).status;
        if (isAwaitingResult(status) || status == ChunkStatus::failed) {
            markChunkSkipped(j, QStringLiteral("user finalized partial"));
            ++marked;
        }
    }
    if (marked > 0) {
        // Left without a signal: whoever finalizes a partial take has stopped waiting for the rest.
        m_awaiting.clear();
    }
    return marked;
}

QCoro::Task<> ChunkManager::waitForAllTranscriptions()
{
    // With nothing awaited the signal may never come, so waiting for it could hang.
    if (m_awaiting.isEmpty()) {
        co_return;
    }
    auto settled = nextEmission(this, &ChunkManager::transcriptionsSettled);
    co_await settled;
}

// The clock is read once, so during an open pause the result stands still. Started at 0 s with 10
// s of past pauses, paused at 60 s and asked at 90 s: 90 - (10 + 30) = 50 s.
std::chrono::milliseconds ChunkManager::currentChunkElapsed() const
{
    const std::chrono::milliseconds now = m_environment.steadyNow();
    std::chrono::milliseconds paused = m_pausedTotal;
    if (m_pausedAt) {
        paused += now - *m_pausedAt;
    }
    return (now - m_chunkStartedAt) - paused;
}

bool ChunkManager::shouldConsiderCutting() const
{
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(currentChunkElapsed()).count();
    return seconds >= m_environment.chunkDurationSeconds();
}

// Leaves a minute past the set length: with parts of 180 s, shouldConsiderCutting holds from 180 s
// and this from 240 s. The sum is made in qint64 so it cannot overflow an int.
bool ChunkManager::mustForceCut() const
{
    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(currentChunkElapsed()).count();
    return seconds >= qint64(m_environment.chunkDurationSeconds()) + 60;
}

void ChunkManager::resetChunkTimer()
{
    m_chunkStartedAt = m_environment.steadyNow();
    m_pausedTotal = std::chrono::milliseconds(0);
    // A pause left open here would begin before the new start and make the elapsed time negative.
    m_pausedAt.reset();
}

void ChunkManager::onPause()
{
    m_pausedAt = m_environment.steadyNow();
}

void ChunkManager::onResume()
{
    if (!m_pausedAt) {
        return;
    }
    // Moves the open pause into the total; it is then cleared so that currentChunkElapsed does not
    // count it twice.
    m_pausedTotal += m_environment.steadyNow() - *m_pausedAt;
    m_pausedAt.reset();
}

} // namespace corvella
