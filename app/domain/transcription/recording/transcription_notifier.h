#pragma once

#include "domain/audio/chunks/chunk_session_environment.h"
#include "domain/notes/models/note.h"
#include "domain/transcription/recording/transcription_state.h"
#include "providers/provider.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class AnalyticsClient;
class NoteTextApi;
class TranscriptionApi;
class AudioEnhanceService;
class BackendClient;
class ChunkManager;
class NotesRepository;
class Preferences;
class UnsavedRecordingHook;
class WakeLock;

// What the notifier works with; none of it is owned and all of it outlives the notifier.
struct TranscriptionServices
{
    TranscriptionApi *api = nullptr;
    NoteTextApi *noteText = nullptr;
    NotesRepository *notes = nullptr;
    // The signed-in user and the table of earlier note versions.
    BackendClient *client = nullptr;
    AudioEnhanceService *enhance = nullptr;
    Preferences *preferences = nullptr;
    WakeLock *wakeLock = nullptr;
    AnalyticsClient *analytics = nullptr;
    UnsavedRecordingHook *unsavedRecording = nullptr;
    // Where a take left on disk is looked for.
    ChunkSessionEnvironment chunkEnvironment;
    // Reloads the first page of the notes list.
    std::function<QCoro::Task<void>()> refreshNotes;
};

// Turns recorded audio into note text by calling the server functions directly: a take left on disk with some
// parts transcribed (offered once at start-up, then saved with gaps or completed by retrying its failed parts),
// and a new recording appended to a note. Its state is also the recorder panel's error and busy signal.
//
// Operations complete when their work is done and report only through the state. cancel() stops every run
// that is under way at its next step: a cancelled run never touches the state again.
class TranscriptionNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::TranscriptionState state READ state NOTIFY stateChanged)

public:
    static inline const QString kOfferedSessionKey = QStringLiteral("chunk_recovery_offered_session_id");
    static inline const QString kAppendSeparator = QStringLiteral("\n\n---\n\n");

    explicit TranscriptionNotifier(TranscriptionServices services, QObject *parent = nullptr);
    ~TranscriptionNotifier() override;

    const TranscriptionState &state() const { return m_state; }
    // The take held for recovery, if any.
    ChunkManager *heldSession() const { return m_session.get(); }

    // "Save with gaps": skips every part not transcribed and saves the rest as a new note.
    QCoro::Task<void> finalizePartial();
    // "Retry failed": transcribes the failed parts again, then saves the note when none failed.
    QCoro::Task<void> retryFailedChunks();
    // Start-up: offers a take left on disk, once per take.
    QCoro::Task<void> recoverOrphanChunkSession();
    // Transcribes the audio and appends it to the note, refining the whole again in the given language and
    // style (the note's own when empty or none). Virtual so that views can be tested without a backend.
    virtual QCoro::Task<void> appendToNote(QByteArray audio, Note note, QString outputLanguage, std::optional<QString> styleId,
                                   double durationSeconds);

    Q_INVOKABLE void cancel();
    Q_INVOKABLE void showError(const QString &message);
    // The processing screen has taken a completed append in: the state returns to idle, so that the views of
    // the recorder do not go on showing the append's end as a note of their own. Anything else stays.
    void settleCompletedAppend();

    // Views start the panel's actions without waiting.
    Q_INVOKABLE void requestFinalizePartial();
    Q_INVOKABLE void requestRetryFailedChunks();

signals:
    void stateChanged();

protected:
    // Replaces the state; emits stateChanged when it differs.
    void setState(TranscriptionState state);

private:
    class Run;

    void change(const TranscriptionStateChanges &changes);
    void publishChunkProgress();
    void clearRecoveryContext();
    QCoro::Task<void> finalizeAssembled(quint64 run);
    // Transcribes one failed part again: transcribed, failed once more, or skipped when its file is gone.
    QCoro::Task<void> retryChunk(std::shared_ptr<ChunkManager> session, int index, qint64 durationMs, QString path,
                                 quint64 run);
    bool cancelledSince(quint64 run) const { return m_cancels != run; }

    TranscriptionServices m_services;
    TranscriptionState m_state;
    // Bumped by cancel(): a run started before it sees the change and stops.
    quint64 m_cancels = 0;
    std::shared_ptr<ChunkManager> m_session;
};

// The app's one transcription notifier, alive for the whole app.
extern const Provider<TranscriptionNotifier> transcriptionProvider;

} // namespace corvella
