#pragma once

#include "core/db/serial_worker.h"
#include "domain/audio/store/local_audio_entry.h"
#include "domain/audio/store/local_audio_files.h"
#include "domain/audio/store/local_audio_index.h"
#include "domain/audio/store/local_audio_surroundings.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

// The recordings of voice-memo notes kept on this device: <documents>/voice_memos/<noteId>.m4a, one per
// note, described by index.json in the same folder. Every operation first waits for the one shared load;
// every change writes the whole index before it completes. File work runs on a worker thread of the store's
// own, one job at a time; the index in memory changes only on the event loop.
//
// After each save the store keeps the recordings within a byte budget: the least recently used go first,
// except recordings being transcribed, queued for upload or not yet uploaded, since those may be the only
// copy of the audio.
//
// Note ids name files, so an id that is not UUID text is refused (logged; save throws, the rest answer none).
class LocalAudioStore : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kBudgetBytes = 2'147'483'648;

    LocalAudioStore(QString documentsFolder, std::unique_ptr<LocalAudioSurroundings> surroundings,
                    qint64 budgetBytes = kBudgetBytes, QObject *parent = nullptr);
    ~LocalAudioStore() override;

    QString folder() const { return m_folder; }
    QString indexPath() const { return m_indexPath; }

    // The note's entry when its recording file exists. An entry whose file is gone is removed.
    QCoro::Task<std::optional<LocalAudioEntry>> get(QString noteId);
    // Stores the whole recording as the note's, replacing any earlier one with its status and trim, and
    // starts eviction without waiting. Throws when the recording or the index cannot be written.
    QCoro::Task<LocalAudioEntry> save(QByteArray bytes, QString noteId, double durationSeconds,
                                      bool lowVolumeDetected = false, bool tabletopMode = false);
    // Deletes the note's recording, its trimmed and playback copies, its waveform peaks and its entry.
    QCoro::Task<> remove(QString noteId);
    // Any text is taken as the status. None when the note has no entry (nothing is written then).
    QCoro::Task<std::optional<LocalAudioEntry>> setTranscriptStatus(QString noteId, QString status);
    // Both bounds empty clears the trim. None when the note has no entry.
    QCoro::Task<std::optional<LocalAudioEntry>> setTrim(QString noteId, std::optional<qint64> startMs,
                                                        std::optional<qint64> endMs);
    // Marks the note's recording as used now.
    QCoro::Task<> touch(QString noteId);
    // Bytes of every recording (their trimmed and playback copies not counted).
    QCoro::Task<qint64> totalBytes();
    QCoro::Task<QList<LocalAudioEntry>> entries();
    // Deletes every stored recording and empties the index; the folder is left holding only index.json.
    QCoro::Task<> clearAll();
    // The best file of the note found in the folder, whatever the index says: a complete playback copy
    // (only when a positive duration is given), else "<noteId>.m4a", else "<noteId>.mp3", else none.
    QCoro::Task<std::optional<QString>> findRecordingFile(QString noteId, std::optional<double> durationSeconds = {});

    // Test seam: the next file write (a recording or the index) stops after its temporary file is complete
    // and before the rename, as a crash at that moment would, and fails.
    void simulateCrashBeforeRenameForTesting() { m_crashBeforeRename->store(true); }

signals:
    // An eviction run ended (it runs without anyone waiting for it).
    void evictionFinished();

private:
    struct PendingIndex;

    QCoro::Task<> ensureLoaded();
    bool acceptNoteId(const QString &noteId) const;
    QCoro::Task<> persist();
    QCoro::Task<> maybeEvict();
    QCoro::Task<> evict();
    QCoro::Task<> invalidateWaveformOf(QString noteId);
    QCoro::Task<std::optional<LocalAudioEntry>> change(QString noteId, LocalAudioEntryChanges changes);

    QString m_folder;
    QString m_indexPath;
    std::unique_ptr<LocalAudioSurroundings> m_surroundings;
    qint64 m_budgetBytes;
    SerialWorker m_worker;
    std::optional<QFuture<LoadedAudioIndex>> m_load;
    bool m_loaded = false;
    LocalAudioIndex m_index;
    std::shared_ptr<PendingIndex> m_pending;
    std::shared_ptr<std::atomic_bool> m_crashBeforeRename;
};

} // namespace corvella
