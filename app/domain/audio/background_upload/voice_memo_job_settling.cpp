#include "domain/audio/background_upload/voice_memo_job_settling.h"

#include "core/errors/error_helpers.h"
#include "domain/audio/background_upload/upload_access_token.h"
#include "domain/audio/background_upload/upload_tasks.h"
#include "domain/audio/background_upload/voice_memo_upload_backend.h"
#include "domain/audio/upload_queue/upload_queue.h"
#include "logging/log.h"

#include <QPointer>

namespace corvella {

namespace {

const QString kVoiceMemoJobSettlingTag = QStringLiteral("BgUpload");

} // namespace

VoiceMemoJobSettling::VoiceMemoJobSettling(UploadQueue &queue, UploadAccessToken &token,
                                           VoiceMemoUploadBackend &backend, QObject *parent)
    : QObject(parent)
    , m_queue(queue)
    , m_token(token)
    , m_backend(backend)
{
}

QCoro::Task<> VoiceMemoJobSettling::landed(UploadTask task)
{
    QPointer<VoiceMemoJobSettling> self(this);
    auto reading = m_queue.get(task.taskId);
    std::optional<UploadJob> job = co_await std::move(reading);
    if (!self)
        co_return;
    if (!job) {
        const std::optional<Session> session = m_token.currentSession();
        try {
            job = rebuildLandedJob(task, session ? session->user.id : QString(), Timestamp::fromDateTime(m_token.now()));
        } catch (const std::exception &error) {
            logLine(kVoiceMemoJobSettlingTag, QStringLiteral("no job for landed task %1: %2").arg(task.taskId, safeErrorText(error)));
        }
        if (!job)
            co_return;
    }
    const UploadJob finalizing = job->copyWith(UploadJobStatus::finalizing);
    auto storing = m_queue.put(finalizing);
    co_await std::move(storing);
    if (!self)
        co_return;
    auto settling = finalizeAndSettle(finalizing);
    co_await std::move(settling);
}

QCoro::Task<> VoiceMemoJobSettling::finalizeAndSettle(UploadJob job)
{
    QPointer<VoiceMemoJobSettling> self(this);
    VoiceMemoColumnsWrite write = VoiceMemoColumnsWrite::failed;
    if (job.kind == UploadKind::voiceMemo) {
        auto writing = m_backend.writeColumns(job.noteId, job.storagePath, job.durationSeconds);
        write = co_await std::move(writing);
    }
    if (!self)
        co_return;
    if (write == VoiceMemoColumnsWrite::written) {
        auto removing = m_queue.remove(job.taskId);
        co_await std::move(removing);
        if (self)
            emit settled(job, true);
        co_return;
    }
    // A memo recorded offline has no note on the backend until the outbox sends it; its object is the only
    // cloud copy, so the job stays to be finalized by a later reconcile.
    bool keep = write == VoiceMemoColumnsWrite::failed;
    if (!keep) {
        auto asking = noteWaitsInOutbox(job);
        keep = co_await std::move(asking);
        if (!self)
            co_return;
        if (keep)
            logLine(kVoiceMemoJobSettlingTag, QStringLiteral("kept %1: its note still waits in the outbox").arg(job.taskId));
    }
    if (keep) {
        auto storing = m_queue.put(job.copyWith(UploadJobStatus::finalizing));
        co_await std::move(storing);
        if (self)
            emit settled(job, false);
        co_return;
    }
    // The note is gone: its columns can never be written, so trying again at every reconcile would only
    // repeat the failure. The object has nothing left to belong to.
    emit settled(job, false);
    logLine(kVoiceMemoJobSettlingTag, QStringLiteral("dropped %1: its note no longer exists").arg(job.taskId));
    auto removing = m_queue.remove(job.taskId);
    co_await std::move(removing);
    if (!self)
        co_return;
    try {
        auto deleting = m_backend.removeObject(job.storagePath);
        co_await std::move(deleting);
    } catch (...) {
        logLine(kVoiceMemoJobSettlingTag, QStringLiteral("could not remove the object of %1: %2").arg(job.taskId, safeErrorText(std::current_exception())));
    }
}

QCoro::Task<bool> VoiceMemoJobSettling::noteWaitsInOutbox(UploadJob job)
{
    try {
        auto asking = m_backend.noteWaitsInOutbox(job.userId, job.noteId);
        co_return co_await std::move(asking);
    } catch (...) {
        // Not knowing is no reason to delete what may be the only cloud copy.
        logLine(kVoiceMemoJobSettlingTag, QStringLiteral("outbox check failed for %1: %2").arg(job.taskId, safeErrorText(std::current_exception())));
        co_return true;
    }
}

} // namespace corvella
