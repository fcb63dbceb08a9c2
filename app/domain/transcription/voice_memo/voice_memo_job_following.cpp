/*
 * Takes a voice memo's server job from the reply that names it to its end in the run state, the
 * recording's local status and the note. Rows pushed by the follower and rows read by a poll both
 * pass through onJobUpdate, which turns a row's status into a state change or hands over to
 * complete or onJobError; those two run endFollowing before anything else. The path of the
 * uploaded copy, the metrics and their start time describe the job at hand and are taken out of
 * the members as it ends. Coroutines that touch members after a wait test a QPointer first,
 * because the object can be destroyed while they are suspended.
 */
#include "domain/transcription/voice_memo/voice_memo_job_following.h"

#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "domain/audio/metrics/transcription_notification.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/transcription/jobs/transcription_job_follower.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "domain/transcription/voice_memo/voice_memo_run_context.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"
#include "logging/log.h"

namespace corvella {

namespace texts = voice_memo_transcribe_texts;
using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;

VoiceMemoJobFollowing::VoiceMemoJobFollowing(VoiceMemoRunContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    // Without a backend client there is no follower: follow() then only records the copy's path
    // and no updates arrive by themselves, while takeReply can still apply a finished note.
    BackendClient *client = m_context.services().client;
    if (!client)
        return;
    m_follower = new TranscriptionJobFollower(*client, m_context.services().timing, this);
    connect(m_follower, &TranscriptionJobFollower::rowUpdated, this, [this](const QJsonObject &row) {
        startLogged(onJobUpdate(TranscriptionJobRow::fromJson(row)), QStringLiteral("job update"));
    });
    connect(m_follower, &TranscriptionJobFollower::pollDue, this, [this](const QString &jobId) {
        startLogged(pollOnce(jobId), QStringLiteral("job poll"));
    });
    connect(m_follower, &TranscriptionJobFollower::recoveryDue, this, [this](const QString &jobId) {
        startLogged(recover(jobId), QStringLiteral("job recovery"));
    });
}

VoiceMemoJobFollowing::~VoiceMemoJobFollowing() = default;

QCoro::Task<> VoiceMemoJobFollowing::takeReply(QJsonObject reply, QString storagePath,
                                               std::optional<TranscriptionMetricsCollector> metrics,
                                               std::optional<QDateTime> startedAt)
{
    // Sorts the reply into three cases. Status "completed" with a note id is concluded at once,
    // even without a job id; otherwise a UUID job id is followed; anything else throws. A
    // "completed" reply with an empty note id but a valid job id therefore counts as a running
    // job.
    const QString jobId = reply.value(QStringLiteral("jobId")).toString();
    const QString replyNoteId = reply.value(QStringLiteral("noteId")).toString();
    const bool completed =
        reply.value(QStringLiteral("status")).toString() == QLatin1String("completed") && !replyNoteId.isEmpty();
    if (!completed && (jobId.isEmpty() || !isUuidToken(jobId))) {
        const QString error = reply.value(QStringLiteral("error")).toString();
        throw jobError(error.isEmpty() ? QStringLiteral("Transcription failed") : error);
    }
    // Stored only past the throw above, so a refused reply leaves the members as they were.
    m_metrics = std::move(metrics);
    m_startedAt = startedAt;
    if (completed) {
        if (!storagePath.isEmpty())
            m_storagePath = storagePath;
        auto completing = complete(replyNoteId, jobId.isEmpty() ? std::nullopt : std::optional<QString>(jobId));
        co_await std::move(completing);
        co_return;
    }
    // The job id must be in the state before following starts: followsLiveJob compares against it,
    // and a poll for an id the state does not hold is dropped. Progress begins at 0 of 1 until a
    // row brings real counts.
    m_context.change({.step = Step::transcribing, .jobId = setTo<QString>(jobId), .completedChunks = setTo<int>(0),
                      .totalChunks = setTo<int>(1), .statusMessage = setTo<QString>(texts::transcribing())});
    follow(jobId, storagePath);
}

void VoiceMemoJobFollowing::follow(const QString &jobId, const QString &storagePath)
{
    // The previous job is let go first, so that one job at a time is followed. Its copy path is
    // replaced here, not removed from storage; removal is left to cleanupJobStorage.
    stop();
    m_storagePath = storagePath;
    if (m_follower)
        m_follower->follow(jobId);
}

void VoiceMemoJobFollowing::followAgain(const QString &jobId)
{
    follow(jobId, m_storagePath);
}

void VoiceMemoJobFollowing::stop()
{
    if (m_follower)
        m_follower->stop();
}

QCoro::Task<> VoiceMemoJobFollowing::cancelJob(QString jobId)
{
    QPointer<VoiceMemoJobFollowing> self(this);
    stop();
    // A failed cancel request is only logged, so the uploaded copy is removed whether or not the
    // server accepted it.
    try {
        auto cancelling = m_context.jobs()->cancel(jobId);
        co_await std::move(cancelling);
    } catch (...) {
        logLine(kVoiceMemoTag, QStringLiteral("cancel RPC failed: ") + safeErrorText(std::current_exception()));
    }
    if (self)
        cleanupJobStorage();
}

void VoiceMemoJobFollowing::dropMetrics()
{
    m_metrics.reset();
    m_startedAt.reset();
}

void VoiceMemoJobFollowing::cleanupJobStorage()
{
    if (m_storagePath.isEmpty())
        return;
    // The path is emptied before the removal is asked for, so a second call, for instance from a
    // cancelled row followed by cancelJob, finds nothing left to remove.
    const QString path = std::exchange(m_storagePath, QString());
    if (TranscriptionJobsClient *jobs = m_context.jobs())
        jobs->removeRetryCopyLater(path);
}

// True while the state still names this job and the run has neither been cancelled nor reached its
// end. A state without a job id matches no job.
bool VoiceMemoJobFollowing::followsLiveJob(const QString &jobId) const
{
    const auto &state = m_context.state();
    return !m_context.cancelled() && state.jobId == jobId && state.step != Step::completed && state.step != Step::error;
}

QCoro::Task<> VoiceMemoJobFollowing::pollOnce(QString jobId)
{
    QPointer<VoiceMemoJobFollowing> self(this);
    TranscriptionJobsClient *jobs = m_context.jobs();
    // Checked before the request to spare a needless read, and again once the row is there, since
    // the run may have ended or moved to another job during the wait.
    if (!followsLiveJob(jobId) || !jobs)
        co_return;
    try {
        auto reading = jobs->fetch(jobId);
        const std::optional<TranscriptionJobRow> row = co_await std::move(reading);
        if (row && self && followsLiveJob(jobId)) {
            auto applying = onJobUpdate(*row);
            co_await std::move(applying);
        }
    } catch (...) {
        // A failed poll changes no state; the job stays followed and a later update or poll can
        // still conclude it.
        if (self)
            logLine(kVoiceMemoTag, QStringLiteral("job poll failed: ") + safeErrorText(std::current_exception()));
    }
}

QCoro::Task<> VoiceMemoJobFollowing::recover(QString jobId)
{
    QPointer<VoiceMemoJobFollowing> self(this);
    if (!followsLiveJob(jobId))
        co_return;
    // The row is read before following is renewed because the job may have finished unnoticed. If
    // the poll finds it completed or failed, the state has reached its end and followsLiveJob
    // keeps it from being followed again.
    auto polling = pollOnce(jobId);
    co_await std::move(polling);
    if (self && followsLiveJob(jobId))
        followAgain(jobId);
}

QCoro::Task<> VoiceMemoJobFollowing::onJobUpdate(TranscriptionJobRow row)
{
    // Rows that arrive after the end are dropped, so a late "transcribing" cannot reopen a
    // completed or failed run.
    const auto &state = m_context.state();
    if (m_context.cancelled() || state.step == Step::completed || state.step == Step::error)
        co_return;
    // A row of another job (a late event of one followed before) changes nothing.
    if (!row.id.isEmpty() && state.jobId && *state.jobId != row.id)
        co_return;
    // Counts are applied before the status is looked at, so a row that ends the job still brings
    // its last progress.
    m_context.change(countsOf(row));
    switch (jobStatusAction(row.status)) {
    case JobStatusAction::countsOnly:
        break;
    case JobStatusAction::transcribing:
        m_context.change({.step = Step::transcribing, .statusMessage = setTo<QString>(texts::transcribing())});
        TranscriptionNotification::instance().show(texts::transcribing());
        break;
    case JobStatusAction::refining:
        m_context.change({.step = Step::refining, .statusMessage = setTo<QString>(texts::refiningNote())});
        TranscriptionNotification::instance().show(texts::refiningNote());
        break;
    // A completed row may lack a note id; the result then belongs to the note of this run.
    case JobStatusAction::completed: {
        auto completing = complete(row.noteId.value_or(m_context.noteId()),
                                   row.id.isEmpty() ? std::nullopt : std::optional<QString>(row.id));
        co_await std::move(completing);
        break;
    }
    case JobStatusAction::failed: {
        auto failing = onJobError(row.errorMessage.value_or(texts::jobFailed()));
        co_await std::move(failing);
        break;
    }
    case JobStatusAction::cancelled:
        stop();
        cleanupJobStorage();
        break;
    }
}

QCoro::Task<> VoiceMemoJobFollowing::endFollowing()
{
    stop();
    cleanupJobStorage();
    // Exchanging empties the members, so the same metrics cannot be written twice or leak into the
    // next job. They are held in locals because the flush is awaited.
    std::optional<TranscriptionMetricsCollector> metrics = std::exchange(m_metrics, std::nullopt);
    const std::optional<QDateTime> started = std::exchange(m_startedAt, std::nullopt);
    // The span runs from the stored start to now in milliseconds: a start at 10:00:00.000 and an
    // end at 10:00:42.500 give 42500. It is set only when both the record and its start are
    // present.
    if (metrics && started)
        metrics->setGeminiMs(started->msecsTo(QDateTime::currentDateTimeUtc()));
    TranscriptionNotification::instance().close();
    auto flushing = m_context.flush(std::move(metrics));
    co_await std::move(flushing);
}

QCoro::Task<> VoiceMemoJobFollowing::complete(QString noteId, std::optional<QString> jobId)
{
    QPointer<VoiceMemoJobFollowing> self(this);
    auto ending = endFollowing();
    co_await std::move(ending);
    if (!self)
        co_return;
    // Everything thrown in this block, the two jobErrors included, is only logged. The job has
    // already succeeded at the server, so a note that cannot be read again must not turn the run
    // into a failure.
    try {
        if (!isUuidToken(noteId))
            throw jobError(QStringLiteral("note id is not a UUID"));
        auto fetching = m_context.services().notes->fetchOne(noteId);
        const std::optional<Note> note = co_await std::move(fetching);
        if (!note)
            throw jobError(QStringLiteral("note not found"));
        if (self && m_context.services().environment)
            m_context.services().environment->replaceLocal(*note);
    } catch (...) {
        logLine(kVoiceMemoTag, QStringLiteral("post-job note refetch failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    auto marking = m_context.writeLocalStatus(QStringLiteral("done"));
    co_await std::move(marking);
    if (!self)
        co_return;
    // The completed step is set last, after the note has been refreshed where possible and the
    // recording marked, so whoever reacts to it does not run ahead of either. Setting it also
    // makes onJobUpdate ignore further rows.
    m_context.change({.step = Step::completed, .startedAt = setTo<QDateTime>(std::nullopt), .jobId = setTo<QString>(jobId),
                      .statusMessage = setTo<QString>(std::nullopt)});
}

// The error is shown only after the copy, the metrics and the local status have been dealt with;
// if the object goes during one of those waits, the run state is left alone.
QCoro::Task<> VoiceMemoJobFollowing::onJobError(QString message)
{
    QPointer<VoiceMemoJobFollowing> self(this);
    auto ending = endFollowing();
    co_await std::move(ending);
    if (!self)
        co_return;
    auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
    co_await std::move(marking);
    if (self)
        m_context.fail(message);
}

QCoro::Task<> VoiceMemoJobFollowing::resetStaleProcessingStatus()
{
    QPointer<VoiceMemoJobFollowing> self(this);
    const QString noteId = m_context.noteId();
    // An error while asking leaves the status at "processing": only a definite answer that the
    // note has no job may mark it failed.
    try {
        LocalAudioStore *store = m_context.services().localAudio;
        if (!store)
            co_return;
        auto getting = store->get(noteId);
        const std::optional<LocalAudioEntry> entry = co_await std::move(getting);
        // Other statuses are left untouched, so a recording already marked "done" or "failed"
        // keeps its mark.
        if (!self || !entry || entry->transcriptStatus != QLatin1String("processing"))
            co_return;
        const std::optional<QString> userId = m_context.signedInUserId();
        if (!userId)
            co_return;
        auto asking = m_context.jobs()->hasAnyAppendJob(*userId, noteId);
        const bool hasJob = co_await std::move(asking);
        // A run of this notifier that started meanwhile wrote the status itself.
        if (!self || hasJob || m_context.state().running())
            co_return;
        auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        logLine(kVoiceMemoTag, QStringLiteral("reset stale processing status for ") + noteId);
    } catch (...) {
        logLine(kVoiceMemoTag, QStringLiteral("stale-processing reset failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace corvella
