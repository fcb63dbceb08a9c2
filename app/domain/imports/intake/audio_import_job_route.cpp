/*
 * Follows a server job from its row updates to its end and turns each status into a change of the
 * import's state. Rows arrive in three ways: pushed through the channel to applyUpdate(), read
 * back by poll(), or found by attachToOrphanedJob(). A completed job runs through complete(),
 * which announces the note before the step changes. m_followedJob names the job whose channel is
 * open, and AudioImportRun reads it to tell a job still running from none found. Code that resumes
 * after a wait checks that the route still exists before using its members.
 */
#include "domain/imports/intake/audio_import_job_route.h"

#include "core/errors/error_helpers.h"
#include "domain/imports/intake/audio_import_context.h"
#include "domain/imports/intake/audio_import_estimate.h"
#include "domain/imports/intake/import_run_metrics.h"
#include "domain/imports/run/import_run_rules.h"
#include "logging/log.h"

#include <QJsonValue>
#include <QPointer>

namespace corvella {

namespace {

const QString kAudioImportJobRouteTag = QStringLiteral("AudioImport");

// A missing key, a value that is not a string and an empty string all give nullopt, so callers
// have one case to handle. An empty "note_id", for instance, counts as no note.
std::optional<QString> textOf(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

// An empty change is the same as leaving the field out, so a row without the count does not
// overwrite the one shown. A count of 0 is a number and is passed on.
FieldChange<int> countOf(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (!value.isDouble())
        return {};
    return value.toInt();
}

// Text that is missing or empty produces no change here, which differs from assigning `cleared`:
// the earlier value is not wiped by a row that lacks the key.
FieldChange<QString> presentText(const QJsonObject &row, const char *key)
{
    const std::optional<QString> text = textOf(row, key);
    if (!text)
        return {};
    return *text;
}

// The import of a job found failed: its file's name, type and length as the job recorded them.
AudioImportChange failedJobChange(const QJsonObject &row, const QString &id)
{
    AudioImportChange failed { .step = AudioImportStep::error,
        .jobId = id,
        .errorMessage = textOf(row, "error_message").value_or(import_run::processingFailedText()),
        .errorDetail = presentText(row, "error_detail"),
        .jobStatus = QStringLiteral("error"),
        .completedChunks = countOf(row, "completed_chunks"),
        .totalChunks = countOf(row, "total_chunks"),
        .recovery = import_run::recoveryContext(row) };
    // The start is taken from the row's creation time, converted to local time, because this
    // import did not start the job itself. A date that cannot be parsed leaves the start unset.
    const QDateTime created
        = QDateTime::fromString(row.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
    if (created.isValid())
        failed.startedAt = created.toLocalTime();
    if (row.value(QStringLiteral("total_duration_seconds")).isDouble())
        failed.durationSeconds = row.value(QStringLiteral("total_duration_seconds")).toDouble();
    failed.fileName = presentText(row, "file_name");
    failed.mimeType = presentText(row, "file_mime_type");
    return failed;
}

} // namespace

AudioImportJobRoute::AudioImportJobRoute(const ImportRunDependencies &dependencies, AudioImportContext &context,
    ImportRunMetrics &metrics, AudioImportEstimate &estimate, QObject *parent)
    : QObject(parent)
    , m_dependencies(dependencies)
    , m_context(context)
    , m_metrics(metrics)
    , m_estimate(estimate)
{ }

// Stopping first clears the old job id and connections, so updates of two jobs cannot mix. Without
// a channel the method returns before m_followedJob is set, so followedJob() stays empty and
// callers do not take the job for a followed one.
void AudioImportJobRoute::follow(const QString &jobId)
{
    stop();
    const std::shared_ptr<ImportJobChannel> channel = m_dependencies.channel;
    if (!channel)
        return;
    m_followedJob = jobId;
    QObject::disconnect(channel.get(), nullptr, this, nullptr);
    // The signals are connected before the channel is told to follow, so an update sent during
    // that call is received. The task handle is dropped because a slot has nothing to wait with.
    connect(channel.get(), &ImportJobChannel::rowUpdated, this,
        [this](const QJsonObject &row) { [[maybe_unused]] auto applying = applyUpdate(row); });
    connect(channel.get(), &ImportJobChannel::recoveryDue, this, [this](const QString &id) { recoveryDue(id); });
    channel->follow(jobId);
}

// Disconnects before stopping the channel, so nothing it sends while closing reaches this route.
// Calling it with no job followed does no harm to the state: the id is already empty.
void AudioImportJobRoute::stop()
{
    m_followedJob.clear();
    if (const std::shared_ptr<ImportJobChannel> &channel = m_dependencies.channel) {
        QObject::disconnect(channel.get(), nullptr, this, nullptr);
        channel->stop();
    }
}

void AudioImportJobRoute::recoveryDue(const QString &jobId)
{
    // A reminder for a job that is no longer the current one is ignored.
    if (m_context.current().jobId != jobId)
        return;
    // The channel's own wait is the delay; a lost message is read back once, whatever the step, so a job found
    // at start-up is concluded too.
    [[maybe_unused]] auto polling = poll();
}

// The row is taken by value because the coroutine can still be waiting after the signal's argument
// is gone. Working statuses change only the message, while completed, error and cancelled close
// the channel and end the job. A status not listed here still updates the stored status and the
// counts.
QCoro::Task<void> AudioImportJobRoute::applyUpdate(QJsonObject row)
{
    const QString status = row.value(QStringLiteral("status")).toString();
    m_context.change({ .errorDetail = presentText(row, "error_detail"),
        .jobStatus = status,
        .completedChunks = countOf(row, "completed_chunks"),
        .totalChunks = countOf(row, "total_chunks") });
    if (status == QStringLiteral("transcribing")) {
        m_context.change({ .statusMessage = import_run::transcribingText() });
    } else if (status == QStringLiteral("refining")) {
        m_context.change({ .statusMessage = import_run::refiningText() });
    } else if (status == QStringLiteral("completed")) {
        auto finishing = finish(textOf(row, "note_id"));
        co_await std::move(finishing);
    } else if (status == QStringLiteral("error")) {
        failed(row, import_run::recoveryContext(row));
    } else if (status == QStringLiteral("cancelled")) {
        cancelled();
    }
}

// The channel is closed first so that no late update lands on the final state. The recovery
// context is kept in that state, since continueJob() reads the job and the chunk from there. A row
// without an error text gets the general failure message.
void AudioImportJobRoute::failed(const QJsonObject &row, std::optional<ChunkedRecoveryContext> recovery)
{
    stop();
    m_estimate.clear();
    m_context.setWakelock(false);
    m_metrics.flushForTerminal(textOf(row, "note_id"));
    m_context.change({ .step = AudioImportStep::error,
        .errorMessage = textOf(row, "error_message").value_or(import_run::processingFailedText()),
        .recovery = recovery });
}

void AudioImportJobRoute::cancelled()
{
    stop();
    m_estimate.clear();
    m_context.setWakelock(false);
    // A cancelled job's metrics are dropped, while a failed or completed one has them flushed.
    m_metrics.drop();
    // Replacing the whole state also removes the job id, so a reminder still due for this job no
    // longer matches.
    m_context.replace(AudioImportState {});
}

QCoro::Task<void> AudioImportJobRoute::poll()
{
    const std::optional<QString> jobId = m_context.current().jobId;
    // A job found at start-up is followed without its step being set to processing, so testing the
    // step alone would skip it. Being followed is therefore enough to allow the read.
    const bool followed = jobId && m_followedJob == *jobId;
    if (!jobId || !(m_context.current().step == AudioImportStep::processing || followed) || !m_dependencies.jobs)
        co_return;
    QPointer<AudioImportJobRoute> self(this);
    try {
        auto reading = m_dependencies.jobs->readJob(*jobId);
        const std::optional<QJsonObject> row = co_await std::move(reading);
        // The import may have moved to another job during the read; this row would then overwrite
        // the state of the wrong one.
        if (!self || m_context.current().jobId != jobId)
            co_return;
        // The throw goes to the handler below, which logs it. A missing row therefore leaves the
        // import as it was instead of counting as a failed job.
        if (!row)
            throw std::runtime_error("no such job");
        m_context.change({ .errorDetail = presentText(*row, "error_detail"),
            .completedChunks = countOf(*row, "completed_chunks"),
            .totalChunks = countOf(*row, "total_chunks") });
        const QString status = row->value(QStringLiteral("status")).toString();
        if (status == QStringLiteral("completed")) {
            auto finishing = finish(textOf(*row, "note_id"));
            co_await std::move(finishing);
        } else if (status == QStringLiteral("error")) {
            failed(*row, import_run::recoveryContext(*row, *jobId));
        } else if (status == QStringLiteral("cancelled")) {
            cancelled();
        } else {
            // Any other status means the job is still going, so its channel is opened afresh to
            // wait for the next update.
            follow(*jobId);
        }
    } catch (...) {
        logLine(kAudioImportJobRouteTag, QStringLiteral("Poll failed: ") + safeErrorText(std::current_exception()));
    }
}

// Ends the following, the estimate and the wake lock, then leaves the note and the final step to
// complete(). attachToOrphanedJob() calls complete() directly, as it has opened no channel for a
// job that is already done.
QCoro::Task<void> AudioImportJobRoute::finish(std::optional<QString> noteId)
{
    stop();
    m_estimate.clear();
    m_context.setWakelock(false);
    auto completing = complete(std::move(noteId));
    co_await std::move(completing);
}

QCoro::Task<void> AudioImportJobRoute::complete(std::optional<QString> noteId)
{
    // Once the step is completed, a further report of the same end returns before anything is
    // deleted, flushed or announced.
    if (m_context.current().step == AudioImportStep::completed)
        co_return;
    QPointer<AudioImportJobRoute> self(this);
    m_context.deleteExtractedAudio();
    m_metrics.flushForTerminal(noteId);
    // Without a note there is nothing to refresh or record, yet the import still becomes
    // completed, with an empty note id.
    if (noteId) {
        auto announcing = announceNote();
        co_await std::move(announcing);
        if (!self)
            co_return;
    }
    // The step changes only after the note list has been refreshed or the refresh has failed, so
    // the list has had its chance to load the note by the time completion shows.
    m_context.change({ .step = AudioImportStep::completed,
        .noteId = noteId,
        .statusMessage = import_run::noteCreatedText(),
        .jobStatus = QStringLiteral("completed") });
}

// A failed refresh is logged and the events are still recorded, because the note exists whether or
// not the list could be reloaded.
QCoro::Task<void> AudioImportJobRoute::announceNote()
{
    if (m_dependencies.notes) {
        QPointer<AudioImportJobRoute> self(this);
        try {
            auto refreshing = m_dependencies.notes->refreshNotes();
            co_await std::move(refreshing);
        } catch (...) {
            logLine(kAudioImportJobRouteTag, QStringLiteral("notes refresh failed: ") + safeErrorText(std::current_exception()));
        }
        if (!self)
            co_return;
    }
    m_context.track(QStringLiteral("audio_import_completed"), {});
    m_context.track(QStringLiteral("note_created"), { { QStringLiteral("source"), QStringLiteral("audio_import") } });
}

// True means the job found has already ended and the state says so. False covers no job, a
// cancelled one, a failed lookup and also a job still running, so a caller that needs to tell the
// last case apart checks followedJob(). The search begins at now minus the window, as
// windowStart() works it out.
QCoro::Task<bool> AudioImportJobRoute::attachToOrphanedJob(QString userId, bool anyStatus, qint64 windowSeconds)
{
    if (!m_dependencies.jobs)
        co_return false;
    QPointer<AudioImportJobRoute> self(this);
    try {
        auto finding
            = m_dependencies.jobs->findImportJob(userId, import_run::windowStart(m_context.now(), windowSeconds), anyStatus);
        const std::optional<QJsonObject> row = co_await std::move(finding);
        if (!self || !row)
            co_return false;
        const std::optional<QString> id = textOf(*row, "id");
        if (!id)
            co_return false;
        const QString status = row->value(QStringLiteral("status")).toString();
        if (status == QStringLiteral("cancelled"))
            co_return false;
        if (status == QStringLiteral("completed")) {
            // With `anyStatus` a finished job only refreshes the note list and the import stays
            // untouched. Without it, the finished job is taken as this import's own and completes
            // it.
            if (anyStatus) {
                if (m_dependencies.notes) {
                    auto refreshing = m_dependencies.notes->refreshNotes();
                    co_await std::move(refreshing);
                }
                co_return false;
            }
            auto completing = complete(textOf(*row, "note_id"));
            co_await std::move(completing);
            co_return true;
        }
        if (status == QStringLiteral("error")) {
            m_context.change(failedJobChange(*row, *id));
            co_return true;
        }
        // The step is not changed for a running job; poll() relies on m_followedJob to accept it.
        follow(*id);
        m_context.setWakelock(true);
        m_context.change({ .jobId = *id,
            .completedChunks = countOf(*row, "completed_chunks"),
            .totalChunks = countOf(*row, "total_chunks") });
        co_return false;
    } catch (...) {
        logLine(kAudioImportJobRouteTag, QStringLiteral("Attach to orphan job failed: ") + safeErrorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<void> AudioImportJobRoute::continueJob(bool skip)
{
    // Copied before the state changes, because the change below clears the recovery context while
    // the request still needs its job id and chunk.
    const std::optional<ChunkedRecoveryContext> recovery = m_context.current().recovery;
    if (!recovery || !m_dependencies.requests)
        co_return;
    QPointer<AudioImportJobRoute> self(this);
    m_context.change({ .step = AudioImportStep::processing,
        .errorMessage = cleared,
        .statusMessage = skip ? import_run::skippingText() : import_run::resumingText(),
        .recovery = cleared });
    try {
        // Both requests name the chunk by the number completed: with 3 completed, skipping sends
        // p_chunk_index 3 and resuming sends p_from_chunk 3.
        const QJsonObject params = skip
            ? QJsonObject { { "p_job_id", recovery->jobId }, { "p_chunk_index", recovery->completedChunks } }
            : QJsonObject { { "p_job_id", recovery->jobId }, { "p_from_chunk", recovery->completedChunks } };
        auto calling = m_dependencies.requests->callProcedure(
            skip ? QStringLiteral("skip_transcription_chunk") : QStringLiteral("resume_transcription_job"), params);
        const QJsonValue answer = co_await std::move(calling);
        if (!self)
            co_return;
        // The procedure can answer normally and still refuse, with the reason in "error". That
        // ends in the error step before any channel is opened.
        if (const std::optional<QString> error = textOf(answer.toObject(), "error")) {
            m_context.change({ .step = AudioImportStep::error, .errorMessage = *error });
            co_return;
        }
        // The failure cleared the earlier estimate, so a new one starts here, provided the length
        // is known. It is not awaited, so the pace lookup does not delay following the job.
        if (const std::optional<double> seconds = m_context.current().durationSeconds) [[maybe_unused]]
            auto estimating = m_estimate.start(*seconds);
        follow(recovery->jobId);
        m_context.setWakelock(true);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self)
            m_context.change({ .step = AudioImportStep::error, .errorMessage = friendlyErrorMessage(error) });
    }
}

} // namespace corvella
