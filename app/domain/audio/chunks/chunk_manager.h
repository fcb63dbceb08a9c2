#pragma once

#include "domain/audio/chunks/chunk_metadata.h"
#include "domain/audio/chunks/chunk_record.h"
#include "domain/audio/chunks/chunk_session_environment.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace corvella {

class SerialWorker;

// One take kept as a chunk session on disk: the folder "chunks_<ms>" in the private temporary folder, the
// finished parts as "chunk_NNN.m4a" and "metadata.json" listing them, so that a take survives the app dying.
// Also times the part being recorded (pauses left out), from which the recorder decides when to cut, and keeps
// the parts' transcription state.
//
// Lives on the event loop; file work runs on a disk thread of its own, one step at a time in the order asked,
// so the metadata on disk always ends with the newest state and is never half written.
class ChunkManager : public QObject
{
    Q_OBJECT

public:
    explicit ChunkManager(ChunkSessionEnvironment environment = {}, QObject *parent = nullptr);
    // Carries on a session a dead app left in `folder` (ChunkSessionRecovery finds it), from its stored metadata:
    // the listed parts keep their state, the parts still waiting for a result are waited for again, and a new
    // part takes the index after the highest listed one.
    ChunkManager(ChunkSessionEnvironment environment, QString folder, const ChunkSessionMetadata &stored,
                 QObject *parent = nullptr);
    ~ChunkManager() override;

    // Names the session after the wall clock and makes its folder. Once per manager; throws ChunkFileError when
    // the folder cannot be made, std::logic_error on a second call.
    QCoro::Task<> startSession();

    // Stores a finished part as the next "chunk_NNN.m4a" and lists it as pending with the part's recorded time.
    // Throws ChunkFileError when the file cannot be written (nothing is listed then). The caller resets the
    // part timer afterwards.
    QCoro::Task<ChunkRecord> commitChunk(QByteArray bytes);

    // Lists a part whose file already lies in the session folder under its index (the part being recorded when
    // the app died) as pending, waits for its result and saves the metadata.
    void adoptPart(ChunkRecord record);

    // Deletes the session folder and everything in it. Never throws.
    QCoro::Task<> cleanupSession();

    // Completes once every file write asked for so far is on disk.
    QCoro::Task<> waitForDiskWrites();

    QString sessionId() const { return m_sessionId; }
    QString sessionFolder() const { return m_folder; }

    QList<ChunkRecord> chunks() const { return m_records; }
    // The parts' files by index, leaving out any that is gone.
    QStringList chunkFilePaths() const;
    // The non-empty transcripts in order, a blank line between them.
    QString getAssembledTranscript() const;
    bool hasAnyCompletedChunk() const;
    QList<ChunkRecord> getFailedChunks() const;
    // Parts still waiting for a transcription result.
    int inFlight() const { return int(m_awaiting.size()); }

    void onChunkTranscribed(int index, const QString &transcript);
    void onChunkTranscriptionFailed(int index, const QString &error);
    void markChunkSkipped(int index, const QString &reason);
    // Skips every part not yet transcribed ("user finalized partial") and stops waiting for them.
    int markAllUntranscribedSkipped();
    // Returns once no part is waiting for a result.
    QCoro::Task<> waitForAllTranscriptions();

    std::chrono::milliseconds currentChunkElapsed() const;
    bool shouldConsiderCutting() const;
    bool mustForceCut() const;
    void resetChunkTimer();
    void onPause();
    void onResume();

Q_SIGNALS:
    // Nothing is waiting for a transcription result any more.
    void transcriptionsSettled();

private:
    void saveMetadata();
    void settleOne(int index);

    ChunkSessionEnvironment m_environment;
    std::unique_ptr<SerialWorker> m_disk;
    QString m_sessionId;
    QString m_folder;
    QList<ChunkRecord> m_records;
    // Indices handed to commits still writing their file.
    int m_nextIndex = 0;
    std::chrono::milliseconds m_chunkStartedAt{0};
    std::chrono::milliseconds m_pausedTotal{0};
    std::optional<std::chrono::milliseconds> m_pausedAt;
    // Indices of the committed parts whose first transcription result has not come yet.
    QSet<int> m_awaiting;
};

} // namespace corvella
