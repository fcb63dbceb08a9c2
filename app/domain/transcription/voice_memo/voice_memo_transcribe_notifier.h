#pragma once

#include "core/errors/network_verdict.h"
#include "core/services/app_config.h"
#include "domain/audio/metrics/transcription_metrics_collector.h"
#include "domain/audio/store/local_audio_entry.h"
#include "domain/notes/models/note.h"
#include "domain/transcription/jobs/transcription_job_follower.h"
#include "domain/transcription/jobs/transcription_job_row.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_state.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class ActiveVoiceMemoTranscribeSlot;
class ApiService;
class AudioEnhanceService;
class BackendClient;
class LocalAudioStore;
class NotesRepository;
class TranscriptionJobsClient;
class VoiceMemoSaveManager;
class VoiceMemoService;
class WakeLock;
class WakeLockHold;

// What a note's transcription works with; none of the pointers is owned and all outlive the notifier.
struct VoiceMemoTranscribeServices
{
    BackendClient *client = nullptr;
    ApiService *api = nullptr;
    NotesRepository *notes = nullptr;
    LocalAudioStore *localAudio = nullptr;
    VoiceMemoService *voiceMemo = nullptr;
    VoiceMemoSaveManager *saves = nullptr;
    AudioEnhanceService *enhance = nullptr;
    WakeLock *wakeLock = nullptr;
    // The one transcription that may be started at a time, app-wide.
    ActiveVoiceMemoTranscribeSlot *slot = nullptr;
    // The loaded list of notes; none while it is not loaded.
    std::function<std::optional<QList<Note>>()> loadedNotes;
    // Puts a changed note into the loaded list.
    std::function<void(const Note &)> replaceLocal;
    // Raises the local audio revision after a transcript status was written.
    std::function<void()> localAudioChanged;
    std::function<AppConfig()> config;
    std::function<bool()> isStaff;
    // Writes a run's metrics record.
    std::function<QCoro::Task<>(TranscriptionMetricsCollector)> flushMetrics;
    // Asks network triage for a fresh verdict.
    std::function<QCoro::Task<NetworkStatus>()> recheckNetwork;
    // The current time; a job's age is measured with it.
    std::function<QDateTime()> now;
    JobFollowTiming timing;
};

// One note's voice-memo transcription: inline for a short recording without a usable cloud copy, otherwise a
// server job on the note's stored audio or on an MP3 uploaded for it, followed to its end. Keeps the local
// transcript status of the recording ("processing", "done", "failed", "none") that the notes list shows.
//
// Runs never throw for a failed transcription: failures end in step `error` with a text for people. Only one
// run may start at a time across the app (the slot); a run holds the slot and its own wake-lock hold until
// its client side is over: after the inline request, or once a job is accepted and followed. cancel() stops
// the run or job of this note; a route that notices it ends without touching the state again. Destroying the
// notifier drops the job's channel and timers; the job runs on at the server and attachIfOrphanJobExists()
// on a later notifier takes it up again.
class VoiceMemoTranscribeNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(corvella::voice_memo_transcribe::VoiceMemoTranscribeState state READ state NOTIFY stateChanged)

public:
    using State = voice_memo_transcribe::VoiceMemoTranscribeState;
    using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;

    VoiceMemoTranscribeNotifier(QString noteId, VoiceMemoTranscribeServices services, QObject *parent = nullptr);
    ~VoiceMemoTranscribeNotifier() override;

    const State &state() const { return m_state; }

    // Transcribes the note's saved recording into the output language ("ORIGINAL" keeps the spoken one; empty
    // is sent as "NONE") and writing style. Completes when the client side of the run has ended.
    QCoro::Task<> transcribeNow(QString language, std::optional<QString> styleId, std::optional<QString> styleName);
    // The same with an already prepared file, which is sent as it is and never deleted.
    QCoro::Task<> transcribeNowWithFile(QString filePath, QString language, std::optional<QString> styleId,
                                        std::optional<QString> styleName);
    QCoro::Task<> cancel();
    // Follows the job in the state again and reads its row once (the app came back to the foreground).
    QCoro::Task<> pollActiveJob();
    // Takes up the note's newest job of the last six hours; true when it follows a running one or applied a
    // finished one.
    QCoro::Task<bool> attachIfOrphanJobExists();

    // For views: the same operations started without waiting.
    Q_INVOKABLE void requestTranscribe(const QString &language, const QVariant &styleId, const QVariant &styleName);
    Q_INVOKABLE void requestCancel();
    Q_INVOKABLE void requestPollActiveJob();

signals:
    void stateChanged();

private:
    struct RunGuard;

    QCoro::Task<> run(std::optional<QString> readyFile, QString language, std::optional<QString> styleId,
                      std::optional<QString> styleName);
    QCoro::Task<> transcribeInline(LocalAudioEntry entry, QString language, std::optional<QString> readyFile,
                                   std::optional<QString> styleId, std::optional<QString> styleName, quint64 run);
    QCoro::Task<> transcribeViaJob(LocalAudioEntry entry, QString language, std::optional<QString> readyFile,
                                   std::optional<QString> styleId, quint64 run);
    QCoro::Task<> transcribeFromCloud(LocalAudioEntry entry, QString language, QString cloudPath,
                                      std::optional<QString> styleId, quint64 run);
    QCoro::Task<> applyJobReply(QJsonObject reply, QString storagePath);

    void setState(State state);
    void change(const voice_memo_transcribe::VoiceMemoTranscribeChanges &changes);
    // Ends quietly: cancelled, disposed, or overtaken by a later run.
    bool stopped(quint64 run) const { return m_cancelled || m_runs != run; }
    void fail(const QString &message);
    QCoro::Task<> writeLocalStatus(QString status);
    std::optional<QString> cloudAudioPath() const;
    std::optional<QString> reusablePlaybackCopy(const LocalAudioEntry &entry) const;
    TranscriptionMetricsCollector makeCollector(const QString &pathLabel) const;
    QCoro::Task<> flush(std::optional<TranscriptionMetricsCollector> collector);
    QString friendly(const std::exception_ptr &error) const;
    QCoro::Task<> upgradeErrorIfBlocked(std::exception_ptr error);
    void onPrepareProgress(double fraction);
    std::optional<QString> signedInUserId() const;

    // Following a job.
    void subscribeToJob(const QString &jobId, const QString &storagePath);
    void unsubscribeJob();
    void cleanupJobStorage();
    bool followsLiveJob(const QString &jobId) const;
    QCoro::Task<> pollJobOnce(QString jobId);
    QCoro::Task<> recover(QString jobId);
    QCoro::Task<> onJobUpdate(TranscriptionJobRow row);
    QCoro::Task<> onJobCompleted(QString noteId, std::optional<QString> jobId);
    QCoro::Task<> onJobError(QString message);
    // Stops following, removes the uploaded copy, and writes the job's metrics.
    QCoro::Task<> endFollowing();
    QCoro::Task<> resetStaleProcessingStatus();

    VoiceMemoTranscribeServices m_services;
    std::unique_ptr<TranscriptionJobsClient> m_jobs;
    State m_state;
    bool m_cancelled = false;
    bool m_attaching = false;
    int m_lastPreparePercent = -1;
    // Counts runs started and cancels: a run that sees another value was overtaken and stops.
    quint64 m_runs = 0;
    std::shared_ptr<WakeLockHold> m_runWake;
    TranscriptionJobFollower *m_follower = nullptr;
    QString m_jobStoragePath;
    std::optional<TranscriptionMetricsCollector> m_jobMetrics;
    std::optional<QDateTime> m_jobStartedAt;
};

} // namespace corvella
