// The server-job side of a voice memo's transcription: the two job routes, following a job to its end, taking
// up a job nobody followed, and repairing a status left at "processing".

#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"

#include "backend_client/backend_client.h"
#include "core/api/api_service.h"
#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "domain/audio/chunks/chunk_files.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/audio/metrics/transcription_notification.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"
#include "logging/log.h"

#include <QElapsedTimer>

#include <QCoro/QCoroFuture>

#include <stdexcept>

namespace corvella {

using voice_memo_transcribe::VoiceMemoTranscribeChanges;
namespace rules = voice_memo_transcribe_rules;
namespace texts = voice_memo_transcribe_texts;

namespace {

// Both job routes send this name, also when the cloud copy goes out under another mime type.
QString fileNameFor(const QString &noteId)
{
    return QStringLiteral("voice_memo_") + noteId + QStringLiteral(".mp3");
}

// Both routes submit with these options, which tie the job to the existing note through
// appendToNoteId.
StorageTranscribeOptions appendOptions(const QString &noteId)
{
    StorageTranscribeOptions options;
    options.isAppend = true;
    options.appendToNoteId = noteId;
    options.firstTranscription = true;
    return options;
}

// The chunk counts a row brings; a missing count keeps the one the state has.
VoiceMemoTranscribeChanges countsOf(const TranscriptionJobRow &row)
{
    // A row with 3 completed chunks and no total sets only the 3; the total stays as the state has
    // it.
    VoiceMemoTranscribeChanges counts;
    if (row.completedChunks)
        counts.completedChunks = setTo<int>(row.completedChunks);
    if (row.totalChunks)
        counts.totalChunks = setTo<int>(row.totalChunks);
    return counts;
}

// A failure whose text goes to the log only; people read the generic text.
std::runtime_error jobError(const QString &message)
{
    return std::runtime_error(message.toStdString());
}

} // namespace

void VoiceMemoTranscribeNotifier::onPrepareProgress(double fraction)
{
    // The encoder may still report after a cancel or once the upload has begun; such a late
    // fraction must not bring the progress back.
    if (m_cancelled || m_state.step != Step::preparing)
        return;
    const int percent = rules::preparePercent(fraction);
    // Fractions that fall on the same percent cause one change, not one for each report. The state
    // still gets the exact fraction.
    if (percent == m_lastPreparePercent)
        return;
    m_lastPreparePercent = percent;
    change({.prepareProgress = setTo<double>(fraction)});
}

// Runs prepare, upload and submit in order, then hands the reply to applyJobReply. After the waits
// it checks that the notifier lives and the run still counts, and throws RunStopped if not, which
// leaves the state to whoever stopped it. Other exceptions end the run in step error. The variable
// step only names the stage for the log.
QCoro::Task<> VoiceMemoTranscribeNotifier::transcribeViaJob(LocalAudioEntry entry, QString language,
                                                            std::optional<QString> readyFile,
                                                            std::optional<QString> styleId, quint64 run)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    // Copied to a local so that the MP3 made here can be disposed of at the end even when the
    // notifier is gone.
    AudioEnhanceService *enhance = m_services.enhance;
    const QString noteId = m_state.noteId;
    const std::optional<QString> userId = signedInUserId();
    // The path of the uploaded copy is built from the user id, so without a session the run ends
    // before any audio is prepared.
    if (!userId) {
        auto marking = writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        if (self && !stopped(run))
            fail(texts::sessionExpired());
        co_return;
    }
    // Back to -1, so that a first report of 0 percent counts as new even after an earlier run.
    m_lastPreparePercent = -1;
    change({.statusMessage = setTo<QString>(texts::preparingAudio()), .prepareProgress = setTo<double>(std::nullopt)});
    m_jobMetrics = makeCollector(readyFile ? QStringLiteral("voice_memo_job_external") : QStringLiteral("voice_memo_job"));
    // Stays empty until the submit, so a run that ends earlier has no job time to measure.
    m_jobStartedAt.reset();
    const QString source = entry.trimmedFilePath();
    // Both live outside the try block because the steps after it need them: made for disposing of
    // the file, storagePath for removing the upload.
    std::optional<QString> made;
    std::optional<QString> storagePath;
    QString step = QStringLiteral("prepare");
    std::exception_ptr failure;
    try {
        QString mp3;
        if (readyFile) {
            m_jobMetrics->setProfile(QStringLiteral("playground"));
            auto probingSource = probeOf(enhance, source);
            m_jobMetrics->setSourceProbe(co_await std::move(probingSource));
            auto probingReady = probeOf(enhance, *readyFile);
            const std::optional<MeasuredAudio> readyProbe = co_await std::move(probingReady);
            if (!self || stopped(run))
                throw RunStopped();
            m_jobMetrics->setEnhancedProbe(readyProbe);
            // The ready file belongs to the caller: made stays empty on this path, so the end of
            // the method doesn't dispose of it.
            mp3 = *readyFile;
        } else {
            step = QStringLiteral("validate");
            // Validation comes before the conversion, so a silent recording costs neither an
            // encode nor an upload.
            auto validating = validateOf(enhance, source);
            const ValidationVerdict verdict = co_await std::move(validating);
            if (!self || stopped(run))
                throw RunStopped();
            m_jobMetrics->setVerdict(verdictName(verdict));
            if (verdict == ValidationVerdict::silent) {
                auto marking = writeLocalStatus(QStringLiteral("failed"));
                co_await std::move(marking);
                if (!self || stopped(run))
                    throw RunStopped();
                // Silence has its own text, so this branch ends the run itself; the RunStopped
                // below then skips the general failure handling, which would replace that text.
                fail(texts::silentRecording());
                TranscriptionNotification::instance().close();
                auto flushing = flush(std::exchange(m_jobMetrics, std::nullopt));
                co_await std::move(flushing);
                throw RunStopped();
            }
            step = QStringLiteral("enhance");
            // A QCoro task starts when it is called, so the source is probed while the MP3 is
            // being made, and the result is collected after it.
            auto probingSource = probeOf(enhance, source);
            m_jobMetrics->setProfile(entry.tabletopMode ? QStringLiteral("tabletop") : QStringLiteral("close-talk"));
            QElapsedTimer timer;
            timer.start();
            if (enhance) {
                // The callback can outlive the notifier, so it holds a QPointer and not this.
                auto making = enhance->enhanceToMp3(source, [self](double fraction) {
                    if (self)
                        self->onPrepareProgress(fraction);
                }, entry.tabletopMode, entry.effectiveDurationSeconds());
                made = co_await std::move(making);
            }
            const std::optional<MeasuredAudio> sourceProbe = co_await std::move(probingSource);
            if (!self)
                throw RunStopped();
            if (m_jobMetrics) {
                m_jobMetrics->setEnhanceMs(timer.elapsed());
                m_jobMetrics->setSourceProbe(sourceProbe);
            }
            // Also reached without an enhance service, as made is then never set. If the run was
            // stopped meanwhile, the failure check after the try block drops this error.
            if (!made)
                throw jobError(QStringLiteral("Audio preparation failed. Please try again."));
            auto probingMp3 = probeOf(enhance, *made);
            const std::optional<MeasuredAudio> mp3Probe = co_await std::move(probingMp3);
            if (!self || stopped(run))
                throw RunStopped();
            if (m_jobMetrics)
                m_jobMetrics->setEnhancedProbe(mp3Probe);
            mp3 = *made;
        }

        step = QStringLiteral("upload");
        change({.statusMessage = setTo<QString>(texts::uploadingAudio()), .prepareProgress = setTo<double>(std::nullopt)});
        // The file is read off the event loop, so a long recording doesn't hold up the interface.
        // The lambda has its own copy of the path.
        auto reading = runOffLoop([mp3] { return readWholeFile(mp3); });
        QByteArray bytes = co_await std::move(reading);
        if (!self || stopped(run))
            throw RunStopped();
        // Set before the upload starts, so a failed upload is cleaned up too, in case part of it
        // arrived. There is no path unless both ids are UUIDs.
        storagePath = TranscriptionJobsClient::retryCopyPath(*userId, noteId);
        if (!storagePath)
            throw jobError(QStringLiteral("note or user id is not a UUID"));
        QElapsedTimer uploadTimer;
        uploadTimer.start();
        auto uploading = m_jobs->uploadRetryCopy(*storagePath, std::move(bytes));
        co_await std::move(uploading);
        if (!self || stopped(run))
            throw RunStopped(); // the uploaded copy stays; the next run overwrites it
        if (m_jobMetrics)
            m_jobMetrics->setUploadMs(uploadTimer.elapsed());

        step = QStringLiteral("submit");
        change({.statusMessage = setTo<QString>(texts::submitting())});
        // Taken before the request, so the time endFollowing records covers the submit as well as
        // the job.
        m_jobStartedAt = QDateTime::currentDateTimeUtc();
        auto submitting = m_services.api->transcribeFileFromStorage(
            fileNameFor(noteId), rules::idempotencyKey(noteId, entry.trimStartMs, entry.trimEndMs),
            rules::sentLanguage(language), QStringLiteral("audio/mpeg"), *storagePath, entry.effectiveDurationSeconds(),
            styleId, appendOptions(noteId));
        const QJsonObject reply = co_await std::move(submitting);
        if (!self || stopped(run))
            throw RunStopped(); // a job the server made runs on unfollowed
        auto applying = applyJobReply(reply, *storagePath);
        co_await std::move(applying);
    } catch (const RunStopped &) {
    } catch (...) {
        // Only stored here, because a coroutine can't co_await inside a catch block and the
        // handling below has to wait.
        failure = std::current_exception();
    }
    // A stopped run reports nothing: the state may already belong to a later run.
    if (failure && self && !stopped(run)) {
        logLine(QStringLiteral("VoiceMemo/job"), QStringLiteral("failed at step %1: %2").arg(step, safeErrorText(failure)));
        // No job reads the copy after a failure here. m_jobStoragePath doesn't hold this path yet,
        // so cleanupJobStorage wouldn't remove it.
        if (storagePath)
            m_jobs->removeRetryCopyLater(*storagePath);
        auto marking = writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        // Checked again because a cancel or a new run may have come in while the status was
        // written.
        if (self && !stopped(run)) {
            change({.step = Step::error, .errorMessage = setTo<QString>(friendly(failure)),
                    .startedAt = setTo<QDateTime>(std::nullopt), .statusMessage = setTo<QString>(std::nullopt)});
            // The record is taken out of the member before the wait, so nothing else can write it
            // a second time.
            auto flushing = flush(std::exchange(m_jobMetrics, std::nullopt));
            co_await std::move(flushing);
            if (self)
                m_jobStartedAt.reset();
            TranscriptionNotification::instance().close();
        }
    }
    // Reached after success, failure and a stop alike, and uses only locals, so the temporary MP3
    // goes even when the notifier no longer exists.
    if (made && enhance)
        enhance->dispose(*made);
}

// The reply has three outcomes: already completed with a note id, which finishes at once; a valid
// job id, which is followed; or neither, which throws for the calling route to handle.
QCoro::Task<> VoiceMemoTranscribeNotifier::applyJobReply(QJsonObject reply, QString storagePath)
{
    // A missing or non-string value reads as an empty string, so the checks below cover absent
    // keys too.
    const QString jobId = reply.value(QStringLiteral("jobId")).toString();
    const QString replyNoteId = reply.value(QStringLiteral("noteId")).toString();
    // A completed reply without a note id isn't finished here; it is followed by its job id like a
    // running one.
    if (reply.value(QStringLiteral("status")).toString() == QLatin1String("completed") && !replyNoteId.isEmpty()) {
        // There is no subscribeToJob on this path, so the uploaded copy is noted here for
        // endFollowing to remove.
        if (!storagePath.isEmpty())
            m_jobStoragePath = storagePath;
        auto completing = onJobCompleted(replyNoteId, jobId.isEmpty() ? std::nullopt : std::optional<QString>(jobId));
        co_await std::move(completing);
        co_return;
    }
    if (jobId.isEmpty() || !isUuidToken(jobId)) {
        const QString error = reply.value(QStringLiteral("error")).toString();
        throw jobError(error.isEmpty() ? QStringLiteral("Transcription failed") : error);
    }
    // Shows 0 of 1 chunks until a row of the job brings real counts.
    change({.step = Step::transcribing, .jobId = setTo<QString>(jobId), .completedChunks = setTo<int>(0),
            .totalChunks = setTo<int>(1), .statusMessage = setTo<QString>(texts::transcribing())});
    subscribeToJob(jobId, storagePath);
}

// Submits the note's stored recording directly, with no preparing or upload step. From the reply
// on it works like the upload route, through applyJobReply.
QCoro::Task<> VoiceMemoTranscribeNotifier::transcribeFromCloud(LocalAudioEntry entry, QString language, QString cloudPath,
                                                               std::optional<QString> styleId, quint64 run)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    const QString noteId = m_state.noteId;
    // This route keeps no metrics record; clearing the member stops endFollowing from writing one
    // left by an earlier run.
    m_jobMetrics.reset();
    m_jobStartedAt.reset();
    change({.step = Step::transcribing, .completedChunks = setTo<int>(0), .totalChunks = setTo<int>(1),
            .statusMessage = setTo<QString>(texts::transcribing()), .prepareProgress = setTo<double>(std::nullopt)});
    TranscriptionNotification::instance().show(texts::transcribing());
    m_jobStartedAt = QDateTime::currentDateTimeUtc();
    std::exception_ptr failure;
    try {
        auto submitting = m_services.api->transcribeFileFromStorage(
            fileNameFor(noteId), rules::idempotencyKey(noteId, entry.trimStartMs, entry.trimEndMs),
            rules::sentLanguage(language), rules::mimeTypeForPath(cloudPath), cloudPath, entry.effectiveDurationSeconds(),
            styleId, appendOptions(noteId));
        const QJsonObject reply = co_await std::move(submitting);
        if (!self || stopped(run))
            co_return;
        // The cloud copy is the note's own: it is never removed here.
        auto applying = applyJobReply(reply, QString());
        co_await std::move(applying);
    } catch (...) {
        // Kept for after the try block, since a catch block can't co_await the status write.
        failure = std::current_exception();
    }
    if (!failure || !self || stopped(run))
        co_return;
    logLine(QStringLiteral("VoiceMemo/cloud"), QStringLiteral("failed at step submit: ") + safeErrorText(failure));
    auto marking = writeLocalStatus(QStringLiteral("failed"));
    co_await std::move(marking);
    if (!self || stopped(run))
        co_return;
    fail(friendly(failure));
    TranscriptionNotification::instance().close();
}

// One job is followed at a time, so the previous one is let go first. The path given replaces the
// remembered one: passing m_jobStoragePath back keeps it, and an empty path means there is nothing
// to remove later.
void VoiceMemoTranscribeNotifier::subscribeToJob(const QString &jobId, const QString &storagePath)
{
    unsubscribeJob();
    m_jobStoragePath = storagePath;
    if (m_follower)
        m_follower->follow(jobId);
}

void VoiceMemoTranscribeNotifier::unsubscribeJob()
{
    if (m_follower)
        m_follower->stop();
}

void VoiceMemoTranscribeNotifier::cleanupJobStorage()
{
    if (m_jobStoragePath.isEmpty())
        return;
    // Emptied as it is read, so a second call finds nothing and the copy is removed once.
    const QString path = std::exchange(m_jobStoragePath, QString());
    if (m_jobs)
        m_jobs->removeRetryCopyLater(path);
}

bool VoiceMemoTranscribeNotifier::followsLiveJob(const QString &jobId) const
{
    // Without a job id in the state the comparison is false, so nothing counts as followed.
    return !m_cancelled && m_state.jobId == jobId && m_state.step != Step::completed && m_state.step != Step::error;
}

// Reads the job's row once and feeds it to onJobUpdate, the same way in as followed events. A
// failed read is only logged; the state stays as it is and the job can be asked for again.
QCoro::Task<> VoiceMemoTranscribeNotifier::pollJobOnce(QString jobId)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    if (!followsLiveJob(jobId) || !m_jobs)
        co_return;
    try {
        auto reading = m_jobs->fetch(jobId);
        const std::optional<TranscriptionJobRow> row = co_await std::move(reading);
        // Checked a second time because the job may have ended or been replaced while the row was
        // on its way.
        if (row && self && followsLiveJob(jobId)) {
            auto applying = onJobUpdate(*row);
            co_await std::move(applying);
        }
    } catch (...) {
        if (self)
            logLine(kVoiceMemoTag, QStringLiteral("job poll failed: ") + safeErrorText(std::current_exception()));
    }
}

// Polls first, so a job that ended while events were missed is brought to its end here; it is
// subscribed to again only if it is still live after that.
QCoro::Task<> VoiceMemoTranscribeNotifier::recover(QString jobId)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    if (!followsLiveJob(jobId))
        co_return;
    auto polling = pollJobOnce(jobId);
    co_await std::move(polling);
    if (self && followsLiveJob(jobId))
        subscribeToJob(jobId, m_jobStoragePath);
}

QCoro::Task<> VoiceMemoTranscribeNotifier::onJobUpdate(TranscriptionJobRow row)
{
    // An ended or cancelled transcription stays so: a late row can't bring it back to
    // transcribing.
    if (m_cancelled || m_state.step == Step::completed || m_state.step == Step::error)
        co_return;
    // A row of another job (a late event of one followed before) changes nothing.
    if (!row.id.isEmpty() && m_state.jobId && *m_state.jobId != row.id)
        co_return;
    // Counts are applied before the status, so they are in the state by the time the step changes.
    change(countsOf(row));
    switch (jobStatusAction(row.status)) {
    case JobStatusAction::countsOnly:
        break;
    case JobStatusAction::transcribing:
        change({.step = Step::transcribing, .statusMessage = setTo<QString>(texts::transcribing())});
        TranscriptionNotification::instance().show(texts::transcribing());
        break;
    case JobStatusAction::refining:
        change({.step = Step::refining, .statusMessage = setTo<QString>(texts::refiningNote())});
        TranscriptionNotification::instance().show(texts::refiningNote());
        break;
    case JobStatusAction::completed: {
        // A row without a note id is taken to belong to this notifier's own note.
        auto completing = onJobCompleted(row.noteId.value_or(m_state.noteId),
                                         row.id.isEmpty() ? std::nullopt : std::optional<QString>(row.id));
        co_await std::move(completing);
        break;
    }
    case JobStatusAction::failed: {
        // The server's message is shown as it came, without passing through friendly; the generic
        // text is used only when there is none.
        auto failing = onJobError(row.errorMessage.value_or(texts::jobFailed()));
        co_await std::move(failing);
        break;
    }
    case JobStatusAction::cancelled:
        unsubscribeJob();
        cleanupJobStorage();
        break;
    }
}

// The shared end of a completed and a failed job: stops following, removes the uploaded copy,
// closes the notification and writes the metrics.
QCoro::Task<> VoiceMemoTranscribeNotifier::endFollowing()
{
    unsubscribeJob();
    cleanupJobStorage();
    // Both are taken out before the wait, so a second call, or a run that starts meanwhile,
    // doesn't meet this job's record.
    std::optional<TranscriptionMetricsCollector> metrics = std::exchange(m_jobMetrics, std::nullopt);
    const std::optional<QDateTime> started = std::exchange(m_jobStartedAt, std::nullopt);
    // A job submitted at 10:00:00 and ended at 10:00:42 is recorded as 42000 ms. Without a start
    // time the figure is left out.
    if (metrics && started)
        metrics->setGeminiMs(started->msecsTo(QDateTime::currentDateTimeUtc()));
    TranscriptionNotification::instance().close();
    auto flushing = flush(std::move(metrics));
    co_await std::move(flushing);
}

// Ends the following, fetches the note the server changed, marks the local status and only then
// moves to completed, so the refreshed note is normally in the list when listeners see that step.
QCoro::Task<> VoiceMemoTranscribeNotifier::onJobCompleted(QString noteId, std::optional<QString> jobId)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    auto ending = endFollowing();
    co_await std::move(ending);
    if (!self)
        co_return;
    try {
        if (!isUuidToken(noteId))
            throw jobError(QStringLiteral("note id is not a UUID"));
        auto fetching = m_services.notes->fetchOne(noteId);
        const std::optional<Note> note = co_await std::move(fetching);
        if (!note)
            throw jobError(QStringLiteral("note not found"));
        if (self && m_services.replaceLocal)
            m_services.replaceLocal(*note);
    } catch (...) {
        // A failed refetch doesn't undo the success: the server has finished, so the run still
        // goes on to done and completed.
        logLine(kVoiceMemoTag, QStringLiteral("post-job note refetch failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return;
    auto marking = writeLocalStatus(QStringLiteral("done"));
    co_await std::move(marking);
    if (!self)
        co_return;
    // When the reply carried no job id this clears the one in the state.
    change({.step = Step::completed, .startedAt = setTo<QDateTime>(std::nullopt), .jobId = setTo<QString>(jobId),
            .statusMessage = setTo<QString>(std::nullopt)});
}

// Mirrors onJobCompleted for a failed job: the local status is written before the state shows the
// error.
QCoro::Task<> VoiceMemoTranscribeNotifier::onJobError(QString message)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    auto ending = endFollowing();
    co_await std::move(ending);
    if (!self)
        co_return;
    auto marking = writeLocalStatus(QStringLiteral("failed"));
    co_await std::move(marking);
    if (self)
        fail(message);
}

QCoro::Task<> VoiceMemoTranscribeNotifier::pollActiveJob()
{
    if (!m_state.jobId || (m_state.step != Step::transcribing && m_state.step != Step::refining))
        co_return;
    // Copied because the calls below may change the state it comes from.
    const QString jobId = *m_state.jobId;
    // Subscribing comes before polling, so a change that falls between the two reaches the
    // follower instead of being lost.
    subscribeToJob(jobId, m_jobStoragePath);
    auto polling = pollJobOnce(jobId);
    co_await std::move(polling);
}

// Looks for a recent server job of this note and takes over its outcome or its progress. Returns
// true when the state now reflects such a job, false when there was none to use, the search failed
// or a run already owns the note.
QCoro::Task<bool> VoiceMemoTranscribeNotifier::attachIfOrphanJobExists()
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    const std::optional<QString> userId = signedInUserId();
    // m_attaching keeps two callers from searching at once, which could subscribe to the same job
    // twice.
    if (m_state.jobId || m_state.running() || m_attaching || !userId || !m_jobs)
        co_return false;
    m_attaching = true;
    bool attached = false;
    try {
        auto looking = m_jobs->newestRecentAppendJob(*userId, m_state.noteId, nowOf(m_services));
        const std::optional<TranscriptionJobRow> row = co_await std::move(looking);
        if (!self)
            co_return false;
        // A run started meanwhile owns the note.
        if (m_state.jobId || m_state.running()) {
        } else if (!row) {
            // With no recent job, a local status of "processing" may have nothing behind it, so it
            // is checked and repaired.
            auto repairing = resetStaleProcessingStatus();
            co_await std::move(repairing);
        } else if (row->id.isEmpty() || !isUuidToken(row->id)) {
        } else {
            const JobStatusAction action = jobStatusAction(row->status);
            VoiceMemoTranscribeChanges counts = countsOf(*row);
            if (action == JobStatusAction::completed) {
                m_cancelled = false;
                auto completing = onJobCompleted(row->noteId.value_or(m_state.noteId), row->id);
                co_await std::move(completing);
                attached = true;
            } else if (action == JobStatusAction::failed) {
                auto marking = writeLocalStatus(QStringLiteral("failed"));
                co_await std::move(marking);
                // A run may have started while the status was written; its state must not be
                // overwritten with the old job's error.
                if (self && !m_state.running()) {
                    counts.jobId = setTo<QString>(row->id);
                    change(counts);
                    fail(row->errorMessage.value_or(texts::jobFailed()));
                    attached = true;
                }
            } else if (action != JobStatusAction::cancelled) {
                const bool refining = action == JobStatusAction::refining;
                const QString status = refining ? texts::refiningNote() : texts::transcribing();
                // Must be cleared before following: with it set, followsLiveJob and onJobUpdate
                // would ignore the job's rows.
                m_cancelled = false;
                counts.step = refining ? Step::refining : Step::transcribing;
                counts.statusMessage = setTo<QString>(status);
                // The job's own creation time is used, so the elapsed time counts from its real
                // start and not from the moment it was found.
                counts.startedAt = setTo<QDateTime>(row->createdAt ? row->createdAt->toLocalTime() : nowOf(m_services));
                counts.jobId = setTo<QString>(row->id);
                counts.errorMessage = setTo<QString>(std::nullopt);
                change(counts);
                // No upload of this notifier belongs to the job, so the empty path leaves
                // cleanupJobStorage nothing to remove.
                subscribeToJob(row->id, QString());
                TranscriptionNotification::instance().show(status);
                attached = true;
            }
        }
    } catch (...) {
        if (self)
            logLine(kVoiceMemoTag, QStringLiteral("attachIfOrphanJobExists failed: ") + safeErrorText(std::current_exception()));
    }
    // Placed after the try block, so an error also opens the way for another attempt.
    if (self)
        m_attaching = false;
    co_return attached;
}

// Sets a local "processing" status to "failed" when no server job stands behind it. It uses m_jobs
// without a check, so the caller must have made sure there is one.
QCoro::Task<> VoiceMemoTranscribeNotifier::resetStaleProcessingStatus()
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    const QString noteId = m_state.noteId;
    try {
        if (!m_services.localAudio)
            co_return;
        auto getting = m_services.localAudio->get(noteId);
        const std::optional<LocalAudioEntry> entry = co_await std::move(getting);
        // Any other status is a settled one and is left alone.
        if (!self || !entry || entry->transcriptStatus != QLatin1String("processing"))
            co_return;
        const std::optional<QString> userId = signedInUserId();
        if (!userId)
            co_return;
        // The search in attachIfOrphanJobExists covers recent jobs only; this one asks for any, so
        // an older job still keeps the status from being reset.
        auto asking = m_jobs->hasAnyAppendJob(*userId, noteId);
        const bool hasJob = co_await std::move(asking);
        // A run of this notifier that started meanwhile wrote the status itself.
        if (!self || hasJob || m_state.running())
            co_return;
        auto marking = writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        logLine(kVoiceMemoTag, QStringLiteral("reset stale processing status for ") + noteId);
    } catch (...) {
        logLine(kVoiceMemoTag, QStringLiteral("stale-processing reset failed: ") + safeErrorText(std::current_exception()));
    }
}

} // namespace corvella
