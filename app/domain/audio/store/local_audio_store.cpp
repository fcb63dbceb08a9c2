/*
 * Runs the life of the stored recordings: loading, saving, changing, removing and evicting.
 * Operations are coroutines on the event loop that first await ensureLoaded, send file work to the
 * single worker and change m_index after resuming. Changes end in persist, which passes the
 * encoded index to the worker through a shared, mutex-guarded PendingIndex. Since the store can be
 * destroyed during a wait, operations that use members afterwards hold a QPointer and check it
 * with requireAlive. A save also starts an eviction run that nobody awaits and that reports its
 * end by a signal.
 */
#include "domain/audio/store/local_audio_store.h"

#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "logging/log.h"

#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("LocalAudioStore");

// The store was destroyed while an operation waited.
void requireAlive(const QPointer<LocalAudioStore> &self)
{
    // Throwing ends the waiting coroutine before it reaches a member of the destroyed object; the
    // guarded pointer itself lives in the coroutine's frame.
    if (!self)
        throw LocalAudioStoreError("the local audio store was closed");
}

bool sparedFromEviction(const LocalAudioEntry &entry)
{
    // The match is exact, so any other status text leaves the recording open to eviction.
    return entry.transcriptStatus == QStringLiteral("pending") || entry.transcriptStatus == QStringLiteral("processing");
}

} // namespace

// The newest encoding of the index and how far writes have got. Each write takes the newest text at its
// start, so a write that was overtaken by a later change carries that change too, and one that finds the
// newest text already on disk does nothing.
struct LocalAudioStore::PendingIndex
{
    // Guards the fields below, which persist sets on the event loop and the write jobs read and
    // update on the worker.
    std::mutex mutex;
    QByteArray latest;
    // Numbers the encodings; "written" is the highest number known to be on disk, so equal values
    // mean there is nothing to write.
    quint64 version = 0;
    quint64 written = 0;
};

// Sets up paths and shared state but starts no load, which waits for the first operation. The
// pending index and the crash flag are shared pointers because worker jobs capture them and keep
// them alive without touching the store.
LocalAudioStore::LocalAudioStore(QString documentsFolder, std::unique_ptr<LocalAudioSurroundings> surroundings,
                                 qint64 budgetBytes, QObject *parent)
    : QObject(parent)
    , m_folder(documentsFolder + QStringLiteral("/voice_memos"))
    , m_indexPath(m_folder + QStringLiteral("/index.json"))
    , m_surroundings(std::move(surroundings))
    , m_budgetBytes(budgetBytes)
    , m_pending(std::make_shared<PendingIndex>())
    , m_crashBeforeRename(std::make_shared<std::atomic_bool>(false))
{
}

LocalAudioStore::~LocalAudioStore() = default;

bool LocalAudioStore::acceptNoteId(const QString &noteId) const
{
    if (isUuidToken(noteId))
        return true;
    logLine(kTag, QStringLiteral("refused a note id that is not a UUID"));
    return false;
}

QCoro::Task<> LocalAudioStore::ensureLoaded()
{
    if (m_loaded)
        co_return;
    // The first caller starts the load and later callers await the same future, so the index file
    // is read once however many operations arrive together.
    if (!m_load) {
        m_load = m_worker.run([folder = m_folder, indexPath = m_indexPath] { return loadAudioIndex(folder, indexPath); });
    }
    const QFuture<LoadedAudioIndex> load = *m_load;
    QPointer<LocalAudioStore> self(this);
    // A failed load fails every later operation the same way.
    LoadedAudioIndex loaded = co_await load;
    requireAlive(self);
    // Several callers can be waiting on one load. The first to resume fills the index; the others
    // must leave it alone, as it may already hold newer changes.
    if (m_loaded)
        co_return;
    m_index = std::move(loaded.index);
    // Has to be set before persist below, which returns without writing while it is false.
    m_loaded = true;
    for (const QString &line : std::as_const(loaded.logLines))
        logLine(kTag, line);
    if (loaded.changed) {
        // A failed write of the repaired index is only logged: the entries in memory are right,
        // and the next change writes the whole index again.
        try {
            co_await persist();
        } catch (...) {
            logLine(kTag, QStringLiteral("index write failed: ") + safeErrorText(std::current_exception()));
        }
    }
}

QCoro::Task<> LocalAudioStore::persist()
{
    if (!m_loaded)
        co_return;
    {
        // Encoding happens here on the event loop, so the worker never reads m_index. The lock
        // ends with this block, before the job is queued.
        const std::lock_guard lock(m_pending->mutex);
        m_pending->latest = m_index.toJson();
        ++m_pending->version;
    }
    // Futures are kept in a local before they are awaited: a capturing lambda inside the co_await
    // expression itself is destroyed too early by this compiler.
    const QFuture<void> writing = m_worker.run([pending = m_pending, path = m_indexPath, crash = m_crashBeforeRename] {
        QByteArray text;
        quint64 version = 0;
        {
            const std::lock_guard lock(pending->mutex);
            // If changes 1 and 2 are both made before the first job runs, that job writes version
            // 2 and sets written to 2; the second job finds 2 >= 2 and returns.
            if (pending->written >= pending->version)
                return;
            text = pending->latest;
            version = pending->version;
        }
        // Written without holding the lock, so persist on the event loop need not wait for the
        // disk. If this throws, "written" stays behind and a later job writes again. The exchange
        // clears the crash flag, so it affects a single write.
        writeFileReplacing(path, text, crash->exchange(false));
        const std::lock_guard lock(pending->mutex);
        // Records the version copied at the start, not the current one, which may have risen
        // during the write and is not on disk yet.
        pending->written = std::max(pending->written, version);
    });
    co_await writing;
}

QCoro::Task<std::optional<LocalAudioEntry>> LocalAudioStore::get(QString noteId)
{
    if (!acceptNoteId(noteId))
        co_return std::nullopt;
    QPointer<LocalAudioStore> self(this);
    co_await ensureLoaded();
    const std::optional<LocalAudioEntry> entry = m_index.value(noteId);
    if (!entry)
        co_return std::nullopt;
    const QFuture<bool> looking = m_worker.run([path = entry->filePath] { return QFileInfo(path).isFile(); });
    const bool exists = co_await looking;
    requireAlive(self);
    // Looked up again, since the entry may have been changed or removed while the worker checked
    // the file.
    if (exists)
        co_return m_index.value(noteId);
    const std::optional<LocalAudioEntry> current = m_index.value(noteId);
    // The entry is dropped only if it still names the path that was found missing; one pointed at
    // another file meanwhile is kept.
    if (current && current->filePath == entry->filePath) {
        m_index.take(noteId);
        co_await persist();
    }
    co_return std::nullopt;
}

QCoro::Task<LocalAudioEntry> LocalAudioStore::save(QByteArray bytes, QString noteId, double durationSeconds,
                                                   bool lowVolumeDetected, bool tabletopMode)
{
    if (!acceptNoteId(noteId))
        throw LocalAudioStoreError("a recording is stored only under a note id that is a UUID");
    QPointer<LocalAudioStore> self(this);
    co_await ensureLoaded();
    // The path depends on the note id alone, so a new recording of the same note replaces the
    // earlier file.
    const QString path = m_folder + QLatin1Char('/') + noteId + QStringLiteral(".m4a");
    const QFuture<void> writing =
        m_worker.run([path, bytes, crash = m_crashBeforeRename] { writeFileReplacing(path, bytes, crash->exchange(false)); });
    // The audio is written before the index is touched, so a failure here throws while the note's
    // earlier entry still stands.
    co_await writing;
    requireAlive(self);
    LocalAudioEntry entry;
    entry.noteId = noteId;
    entry.filePath = path;
    // NaN and infinity become 0, as JSON has no number for them.
    entry.durationSeconds = std::isfinite(durationSeconds) ? durationSeconds : 0;
    entry.bytes = bytes.size();
    entry.createdAt = m_surroundings->now();
    entry.lastAccessedAt = entry.createdAt;
    entry.lowVolumeDetected = lowVolumeDetected;
    entry.tabletopMode = tabletopMode;
    m_index.put(entry);
    co_await persist();
    requireAlive(self);
    // Started without waiting; it logs its own failures.
    maybeEvict();
    co_return entry;
}

QCoro::Task<> LocalAudioStore::remove(QString noteId)
{
    if (!acceptNoteId(noteId))
        co_return;
    QPointer<LocalAudioStore> self(this);
    co_await ensureLoaded();
    // Taken out before any file is deleted, so operations running during the wait no longer find
    // the entry.
    const std::optional<LocalAudioEntry> entry = m_index.take(noteId);
    if (!entry)
        co_return;
    using Failure = std::pair<QString, std::exception_ptr>;
    // Failures are collected and not thrown, so one file that cannot be deleted does not stop the
    // others, and the index is still written afterwards.
    const QFuture<QList<Failure>> deleting = m_worker.run([entry = *entry] {
        QList<Failure> failed;
        auto tryDelete = [&failed](const QString &path, const QString &what) {
            try {
                deleteFile(path);
            } catch (...) {
                failed.append({what, std::current_exception()});
            }
        };
        // deleteFile fails on a missing file, which is no failure here, hence the check first.
        if (QFileInfo::exists(entry.filePath))
            tryDelete(entry.filePath, QStringLiteral("delete failed for ") + entry.noteId);
        for (const QString &sibling : {entry.playbackEnhancedPath(), entry.trimmedFilePath()}) {
            // A sibling path can equal the recording's own path, which was handled above; trying
            // it again after a failed delete would log the same file twice.
            if (sibling != entry.filePath && QFileInfo::exists(sibling))
                tryDelete(sibling, QStringLiteral("sibling cleanup failed"));
        }
        return failed;
    });
    const QList<Failure> failures = co_await deleting;
    requireAlive(self);
    for (const Failure &failure : failures)
        logLine(kTag, failure.first + QStringLiteral(": ") + safeErrorText(failure.second));
    // Started without waiting; it logs its own failure.
    invalidateWaveformOf(noteId);
    co_await persist();
}

// Catches everything because remove does not await it, so an exception would reach nobody.
QCoro::Task<> LocalAudioStore::invalidateWaveformOf(QString noteId)
{
    try {
        co_await m_surroundings->invalidateWaveform(noteId);
    } catch (...) {
        logLine(kTag, QStringLiteral("waveform invalidate failed for ") + noteId + QStringLiteral(": ")
                          + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<std::optional<LocalAudioEntry>> LocalAudioStore::change(QString noteId, LocalAudioEntryChanges changes)
{
    if (!acceptNoteId(noteId))
        co_return std::nullopt;
    co_await ensureLoaded();
    // From this lookup to the put below nothing is awaited, so no other operation can slip in
    // between and have its change overwritten.
    const std::optional<LocalAudioEntry> entry = m_index.value(noteId);
    if (!entry)
        co_return std::nullopt;
    const LocalAudioEntry changed = entry->copyWith(changes);
    m_index.put(changed);
    co_await persist();
    co_return changed;
}

QCoro::Task<std::optional<LocalAudioEntry>> LocalAudioStore::setTranscriptStatus(QString noteId, QString status)
{
    return change(std::move(noteId), LocalAudioEntryChanges::status(std::move(status)));
}

QCoro::Task<std::optional<LocalAudioEntry>> LocalAudioStore::setTrim(QString noteId, std::optional<qint64> startMs,
                                                                     std::optional<qint64> endMs)
{
    return change(std::move(noteId), LocalAudioEntryChanges::trim(startMs, endMs));
}

QCoro::Task<> LocalAudioStore::touch(QString noteId)
{
    // The time is read before change waits for the load, so it marks the request and not the end
    // of the wait.
    co_await change(std::move(noteId), LocalAudioEntryChanges::usedAt(m_surroundings->now()));
}

QCoro::Task<qint64> LocalAudioStore::totalBytes()
{
    co_await ensureLoaded();
    co_return m_index.totalBytes();
}

QCoro::Task<QList<LocalAudioEntry>> LocalAudioStore::entries()
{
    co_await ensureLoaded();
    co_return m_index.entries();
}

QCoro::Task<> LocalAudioStore::clearAll()
{
    QPointer<LocalAudioStore> self(this);
    co_await ensureLoaded();
    m_index.clear();
    // A failure to empty the folder is logged and not thrown, so the emptied index is still
    // written below.
    try {
        const QFuture<void> emptying = m_worker.run([folder = m_folder] { emptyFolder(folder); });
        co_await emptying;
    } catch (...) {
        logLine(kTag, QStringLiteral("clearAll failed: ") + safeErrorText(std::current_exception()));
    }
    requireAlive(self);
    // Has to follow the emptying, which deletes index.json as well. Persist raises the version, so
    // this write is not skipped as already done.
    co_await persist();
}

QCoro::Task<std::optional<QString>> LocalAudioStore::findRecordingFile(QString noteId, std::optional<double> durationSeconds)
{
    if (!acceptNoteId(noteId))
        co_return std::nullopt;
    co_await ensureLoaded();
    // Read here on the event loop and handed to the job as a plain number, so the worker does not
    // touch the surroundings.
    const int kbps = m_surroundings->uploadAudioKbps();
    const QFuture<std::optional<QString>> finding = m_worker.run([folder = m_folder, noteId, durationSeconds, kbps]() -> std::optional<QString> {
        const QString stem = folder + QLatin1Char('/') + noteId;
        const QString playback = stem + QStringLiteral(".playback.mp3");
        const qint64 playbackBytes = fileSizeOrZero(playback);
        // Completeness is judged by comparing the size with the duration and bit rate, so without
        // a positive duration the playback copy is passed over.
        if (playbackBytes > 0 && durationSeconds && *durationSeconds > 0
            && LocalAudioEntry::playbackFileLooksComplete(playbackBytes, *durationSeconds, kbps))
            return playback;
        for (const QString &path : {stem + QStringLiteral(".m4a"), stem + QStringLiteral(".mp3")}) {
            // A file of 0 bytes counts as missing: an empty .m4a lets a filled .mp3 be chosen.
            if (fileSizeOrZero(path) > 0)
                return path;
        }
        return std::nullopt;
    });
    co_return co_await finding;
}

QCoro::Task<> LocalAudioStore::maybeEvict()
{
    QPointer<LocalAudioStore> self(this);
    try {
        co_await evict();
    } catch (...) {
        logLine(kTag, QStringLiteral("eviction failed: ") + safeErrorText(std::current_exception()));
    }
    // Evict can end by throwing because the store was destroyed, so the pointer is checked before
    // emitting. The signal also follows runs that failed or had nothing to delete.
    if (self)
        emit self->evictionFinished();
}

QCoro::Task<> LocalAudioStore::evict()
{
    QPointer<LocalAudioStore> self(this);
    qint64 total = m_index.totalBytes();
    // Within the budget the upload queue is not even asked.
    if (total <= m_budgetBytes)
        co_return;
    QSet<QString> queued;
    try {
        queued = co_await m_surroundings->queuedUploadNoteIds();
    } catch (...) {
        logLine(kTag, QStringLiteral("upload queue unreadable, not evicting: ") + safeErrorText(std::current_exception()));
        // Without the queue's answer it is unknown which recordings still wait for upload, so none
        // is deleted.
        co_return;
    }
    requireAlive(self);
    // Fetched after the wait for the queue, together with the index entries below, so that both
    // are current when candidates are chosen.
    const QSet<QString> notYetUploaded = m_surroundings->notYetUploadedNoteIds();
    QList<LocalAudioEntry> candidates;
    for (const LocalAudioEntry &entry : m_index.entries()) {
        if (!sparedFromEviction(entry) && !queued.contains(entry.noteId) && !notYetUploaded.contains(entry.noteId))
            candidates.append(entry);
    }
    // Oldest use first; being stable, the sort leaves recordings with equal times in index order,
    // so the one added earlier goes first.
    std::stable_sort(candidates.begin(), candidates.end(), [](const LocalAudioEntry &a, const LocalAudioEntry &b) {
        return a.lastAccessedAt < b.lastAccessedAt;
    });
    for (const LocalAudioEntry &candidate : std::as_const(candidates)) {
        // With a budget of 100 and recordings of 60, 50 and 30 from oldest to newest, the total of
        // 140 falls to 80 after the first and the loop stops.
        if (total <= m_budgetBytes)
            break;
        // The index may have moved on while an earlier file was deleted: a note saved or used again since
        // is no longer the candidate it was.
        if (m_index.value(candidate.noteId) != candidate)
            continue;
        // The failure is carried out of the handler so that the check for a living store comes
        // first on both outcomes.
        std::exception_ptr failure;
        try {
            const QFuture<void> deleting = m_worker.run([path = candidate.filePath] { deleteFile(path); });
            co_await deleting;
        } catch (...) {
            failure = std::current_exception();
        }
        requireAlive(self);
        if (failure) {
            logLine(kTag, QStringLiteral("evict failed for ") + candidate.noteId + QStringLiteral(": ") + safeErrorText(failure));
            // The file is still there, so its entry stays and its bytes remain in the total; the
            // next oldest recording is tried instead.
            continue;
        }
        m_index.take(candidate.noteId);
        total -= candidate.bytes;
    }
    // One write covers the whole run. If the app stops before it, the index on disk still names
    // deleted files, and the next load drops those entries.
    co_await persist();
}

} // namespace corvella
