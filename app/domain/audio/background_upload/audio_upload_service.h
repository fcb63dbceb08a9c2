#pragma once

#include "background_transfer/transfer_service.h"
#include "core/app_listeners/upload_services.h"
#include "domain/audio/background_upload/upload_access_token.h"
#include "domain/audio/background_upload/upload_results.h"
#include "domain/audio/background_upload/upload_session_source.h"
#include "domain/audio/background_upload/upload_tasks.h"
#include "domain/audio/background_upload/voice_memo_upload_backend.h"
#include "domain/audio/upload_queue/upload_job.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class ImportUploads;
class UploadQueue;
class VoiceMemoJobSettling;

// The background upload service: recordings and large imports reach the bucket "audio-recordings" as tasks of
// the transfer service. Voice-memo uploads are kept as jobs in the upload queue, from which their tasks are
// made again after a restart, a failure or a rejected token; when one lands, the note's voice-memo columns are
// written and one UploadOutcome is broadcast. Imports are one-off uploads whose task tells whether they landed.
//
// No token is ever part of a task: the transfer service asks for it as each attempt starts, and gets the
// session's access token, refreshed first when it expires within 600 s.
//
// The landing of a voice memo is VoiceMemoJobSettling's, the imports are ImportUploads'.
//
// Failures of the transfer service, the backend and the session never reach callers: they are logged under
// "[BgUpload]" and become a job status, an outcome, false or a recorded import failure. Failures of the
// queue's box reach the caller.
//
// How a job moves: enqueueVoiceMemoUpload stores it pending before its task is made; a refused or throwing
// enqueue makes it failed; no token leaves it pending; a landed task makes it finalizing, then removes it
// once the columns are written (a job whose note is gone is removed with its object, unless the note still
// waits in the offline outbox: that job stays finalizing until a reconcile after the note was sent); a failed task makes it
// failed with one more attempt, or pending with a new task after a rejected token while attempts <= 3;
// reconcile makes a task again for a pending or failed job that has none (a failed one no sooner than 1, 2,
// 4 ... 60 minutes after its last failure in this run) and drops a job whose recording file is gone; cancel
// removes it.
class AudioUploadService : public BackgroundUploadService
{
    Q_OBJECT
public:
    struct Options
    {
        UploadTaskTarget target;
        // The wall clock (UTC); the system's when not given.
        std::function<QDateTime()> now;
        // Waits of the re-run after a rejected token.
        std::chrono::milliseconds authRerunPollInterval{250};
        std::chrono::milliseconds authRerunClearTimeout{3000};
        std::chrono::milliseconds authRerunSettleDelay{2500};
    };

    static constexpr int kReEnqueueLimit = 3;

    // Neither the queue nor the transfer service is owned; both must outlive the service.
    AudioUploadService(UploadQueue &queue, TransferService &transfers, std::unique_ptr<UploadSessionSource> sessions,
                       std::unique_ptr<VoiceMemoUploadBackend> backend, Options options, QObject *parent = nullptr);
    ~AudioUploadService() override;

    // Once per app run: notices, the transfer service's updates and start, then a first reconcile. Always true:
    // what fails is logged.
    QCoro::Task<bool> init() override;
    // reconcileNow without waiting; a failure is logged.
    void reconcile() override;
    // Moves the signed-in user's jobs on. Returns at once while another reconcile runs. A queue that cannot be
    // listed reaches the caller.
    QCoro::Task<> reconcileNow();

    // Stores the job (pending) before it returns, then makes its task.
    QCoro::Task<> enqueueVoiceMemoUpload(QString noteId, QString userId, QString localPath, double durationSeconds,
                                         bool isMp3);
    // True when the file landed at storagePath; false otherwise, with the reason kept for takeImportFailure
    // (none for a cancelled import).
    QCoro::Task<bool> uploadImportFile(QString localPath, QString mimeType, QString storagePath, QString taskId);
    // The recorded failure of that import, handed out once.
    std::optional<BackgroundUploadException> takeImportFailure(const QString &taskId);
    // Cancels the task, ends its import wait with false and removes its job.
    QCoro::Task<> cancel(QString taskId);
    // The user's jobs, newest first.
    QCoro::Task<QList<UploadJob>> jobsFor(QString userId);
    // Whether the transfer service holds a task of this service; true when it cannot tell.
    QCoro::Task<bool> hasNativeTasks();
    // Stops listening, ends every import wait with false and closes the outcome stream.
    void dispose();

signals:
    // One per finished voice-memo upload (none after dispose).
    void outcome(const corvella::UploadOutcome &outcome);

private:
    void onTransferUpdate(const TransferUpdate &update);
    QCoro::Task<> failed(QString taskId, bool tokenExpired);
    QCoro::Task<bool> enqueue(UploadJob job, bool authRerun = false);
    QCoro::Task<bool> lockedEnqueue(UploadJob job, bool authRerun);
    QCoro::Task<bool> handOver(UploadJob job);
    static QCoro::Task<std::optional<HeaderList>> headersFrom(QPointer<AudioUploadService> service, UploadTask task);
    QCoro::Task<bool> waitUntilTaskGone(QString taskId);
    QCoro::Task<> reconcileJob(UploadJob job);
    bool failedRecently(const UploadJob &job) const;
    void broadcast(const UploadJob &job, bool success);
    void runLogged(QCoro::Task<> task, QString what);

    UploadQueue &m_queue;
    TransferService &m_transfers;
    std::unique_ptr<UploadSessionSource> m_sessions;
    std::unique_ptr<VoiceMemoUploadBackend> m_backend;
    Options m_options;
    UploadAccessToken m_token;
    std::unique_ptr<ImportUploads> m_imports;
    std::unique_ptr<VoiceMemoJobSettling> m_settling;
    bool m_started = false;
    bool m_reconciling = false;
    bool m_closed = false;
    QSet<QString> m_enqueueing;
    QSet<QString> m_cancelling;
    // When each job last failed in this run; a failed job's task is made again only after its wait.
    QHash<QString, QDateTime> m_lastFailure;
    QMetaObject::Connection m_updates;
};

} // namespace corvella
