/*
 * Turns a recording into a server transcription job and hands the server's reply to the job
 * following, which concludes it. A recording with a cloud path is submitted from there directly;
 * any other is made into an MP3, or taken from a ready file, then uploaded and submitted by its
 * storage path. An upload run keeps its data in one shared Upload that the steps fill in turn.
 * After waits the steps check that the route still exists and the run is still current, and leave
 * through RunStopped if not, which viaUpload swallows without reporting an error. Real failures
 * end in endFailed or, for the cloud path, at the end of fromCloud.
 */
#include "domain/transcription/voice_memo/voice_memo_job_route.h"

#include "core/api/transcription_api.h"
#include "core/errors/error_helpers.h"
#include "core/files/off_loop.h"
#include "core/files/whole_file.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/audio/metrics/transcription_notification.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "domain/transcription/voice_memo/voice_memo_job_following.h"
#include "domain/transcription/voice_memo/voice_memo_run_context.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_rules.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"
#include "logging/log.h"

#include <QElapsedTimer>

#include <QCoro/QCoroFuture>

namespace corvella {

namespace rules = voice_memo_transcribe_rules;
namespace texts = voice_memo_transcribe_texts;
using Step = voice_memo_transcribe::VoiceMemoTranscribeStep;

namespace {

// The name ends in .mp3 for cloud copies of another type too; the actual type travels beside it as
// the MIME argument. Note id "abc" gives "voice_memo_abc.mp3".
QString fileNameFor(const QString &noteId)
{
    return QStringLiteral("voice_memo_") + noteId + QStringLiteral(".mp3");
}

// Shared by both submissions, so a job is tied to the existing note in the same way whichever path
// its audio took.
StorageTranscribeOptions appendOptions(const QString &noteId)
{
    StorageTranscribeOptions options;
    options.isAppend = true;
    options.appendToNoteId = noteId;
    options.firstTranscription = true;
    return options;
}

} // namespace

// What one upload run carries from step to step; it outlives the route when the notifier goes mid-run, so that
// the MP3 it made is still removed.
struct JobVoiceMemoRoute::Upload
{
    VoiceMemoRouteRequest request;
    QString userId;
    // Not owned, and may be null, in which case no MP3 can be made. Kept here so that viaUpload
    // can dispose of the MP3 without reaching through a route that may be gone.
    AudioEnhanceService *enhance = nullptr;
    // Present until it is handed on: the job following gets it after a successful submission,
    // otherwise the silent or failed ending writes it. Emptying it marks that this has happened.
    std::optional<TranscriptionMetricsCollector> metrics;
    // The MP3 made from the recording, removed when the run ends.
    std::optional<QString> made;
    // Set before the upload begins, so that endFailed also removes a copy whose upload broke off
    // midway.
    std::optional<QString> storagePath;
    std::optional<QDateTime> startedAt;
    // The step under way, named in the log when the run fails: prepare, validate, enhance, upload
    // or submit.
    QString step = QStringLiteral("prepare");
};

JobVoiceMemoRoute::JobVoiceMemoRoute(VoiceMemoRunContext &context, VoiceMemoJobFollowing &following, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_following(following)
{
}

JobVoiceMemoRoute::~JobVoiceMemoRoute() = default;

// Static, because the route may no longer exist when it is called. It belongs after a wait and
// before the next use of a member.
void JobVoiceMemoRoute::throwIfStopped(const QPointer<JobVoiceMemoRoute> &self, quint64 run)
{
    if (!self || self->m_context.stopped(run))
        throw RunStopped();
}

QCoro::Task<> JobVoiceMemoRoute::transcribe(VoiceMemoRouteRequest request)
{
    if (request.cloudPath) {
        auto submitting = fromCloud(std::move(request));
        co_await std::move(submitting);
    } else {
        auto uploading = viaUpload(std::move(request));
        co_await std::move(uploading);
    }
}

QCoro::Task<> JobVoiceMemoRoute::fromCloud(VoiceMemoRouteRequest request)
{
    QPointer<JobVoiceMemoRoute> self(this);
    const QString noteId = m_context.noteId();
    const QString cloudPath = *request.cloudPath;
    // A reference into the request, which is a by-value parameter and so lives in the coroutine's
    // frame across the waits.
    const LocalAudioEntry &entry = request.entry;
    // A job on the cloud copy keeps no metrics record; one left from an earlier job is not this run's.
    m_following.dropMetrics();
    m_context.change({.step = Step::transcribing, .completedChunks = setTo<int>(0), .totalChunks = setTo<int>(1),
                      .statusMessage = setTo<QString>(texts::transcribing()), .prepareProgress = setTo<double>(std::nullopt)});
    TranscriptionNotification::instance().show(texts::transcribing());
    const QDateTime startedAt = QDateTime::currentDateTimeUtc();
    // C++ does not allow co_await inside a catch handler, so the exception is kept and dealt with
    // after the block.
    std::exception_ptr failure;
    try {
        // The idempotency key is built from the note id and the trim bounds alone, as in
        // uploadAndSubmit. Language and style do not enter it, while a changed trim gives the
        // rules a different input.
        auto submitting = m_context.services().api->transcribeFileFromStorage(
            fileNameFor(noteId), rules::idempotencyKey(noteId, entry.trimStartMs, entry.trimEndMs),
            rules::sentLanguage(request.language), rules::mimeTypeForPath(cloudPath), cloudPath,
            entry.effectiveDurationSeconds(), request.styleId, appendOptions(noteId));
        const QJsonObject reply = co_await std::move(submitting);
        if (!self || m_context.stopped(request.run))
            co_return;
        // The cloud copy is the note's own: it is never removed here.
        auto applying = m_following.takeReply(reply, QString(), std::nullopt, startedAt);
        co_await std::move(applying);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure of a stopped run is dropped without a mark, since the state may by now belong to a
    // newer run.
    if (!failure || !self || m_context.stopped(request.run))
        co_return;
    logLine(QStringLiteral("VoiceMemo/cloud"), QStringLiteral("failed at step submit: ") + safeErrorText(failure));
    auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
    co_await std::move(marking);
    // Checked again because writing the local status was another wait, during which the run can be
    // stopped.
    if (!self || m_context.stopped(request.run))
        co_return;
    m_context.fail(m_context.friendly(failure));
    TranscriptionNotification::instance().close();
}

QCoro::Task<> JobVoiceMemoRoute::viaUpload(VoiceMemoRouteRequest request)
{
    QPointer<JobVoiceMemoRoute> self(this);
    // The user id is part of the upload's storage path, so a signed-out user is turned away before
    // any audio work is done.
    const std::optional<QString> userId = m_context.signedInUserId();
    if (!userId) {
        auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        if (self && !m_context.stopped(request.run))
            m_context.fail(texts::sessionExpired());
        co_return;
    }
    // Below every real percentage, so the first progress report of this run, 0 included, counts as
    // a change.
    m_lastPreparePercent = -1;
    m_following.dropMetrics();
    m_context.change({.statusMessage = setTo<QString>(texts::preparingAudio()), .prepareProgress = setTo<double>(std::nullopt)});
    // Read before the request is moved into the Upload below; afterwards the local request must
    // not be used, only upload->request.
    const QString label = request.readyFile ? QStringLiteral("voice_memo_job_external") : QStringLiteral("voice_memo_job");
    auto upload = std::make_shared<Upload>(Upload{.request = std::move(request),
                                                  .userId = *userId,
                                                  .enhance = m_context.services().enhance,
                                                  .metrics = m_context.makeCollector(label)});
    // Kept for handling after the try block, where waiting is allowed. RunStopped leaves it empty,
    // so a stopped run, or one that already reported its own ending, is not reported as failed.
    std::exception_ptr failure;
    try {
        auto preparing = prepareMp3(upload);
        const QString mp3 = co_await std::move(preparing);
        auto submitting = uploadAndSubmit(upload, mp3);
        co_await std::move(submitting);
    } catch (const RunStopped &) {
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self && !m_context.stopped(upload->request.run)) {
        auto ending = endFailed(upload, failure);
        co_await std::move(ending);
    }
    // Reached after success, stop and failure alike, and it uses nothing but the Upload, so it
    // works even when the route is gone. A ready file is never put in "made" and is therefore left
    // in place.
    if (upload->made && upload->enhance)
        upload->enhance->dispose(*upload->made);
}

QCoro::Task<QString> JobVoiceMemoRoute::prepareMp3(std::shared_ptr<Upload> upload)
{
    QPointer<JobVoiceMemoRoute> self(this);
    const QString source = upload->request.entry.trimmedFilePath();
    // A ready file skips the speech check and the enhancing. It and the source are probed only for
    // the metrics, and its path is returned unchanged.
    if (upload->request.readyFile) {
        upload->metrics->setProfile(QStringLiteral("playground"));
        auto probingSource = probeOf(upload->enhance, source);
        upload->metrics->setSourceProbe(co_await std::move(probingSource));
        auto probingReady = probeOf(upload->enhance, *upload->request.readyFile);
        const std::optional<MeasuredAudio> readyProbe = co_await std::move(probingReady);
        throwIfStopped(self, upload->request.run);
        upload->metrics->setEnhancedProbe(readyProbe);
        co_return *upload->request.readyFile;
    }
    upload->step = QStringLiteral("validate");
    auto validating = validateOf(upload->enhance, source);
    const ValidationVerdict verdict = co_await std::move(validating);
    throwIfStopped(self, upload->request.run);
    upload->metrics->setVerdict(verdictName(verdict));
    // A silent recording is concluded right here, with its own text and its metrics written. The
    // RunStopped at the end then carries control past the upload and keeps viaUpload from
    // reporting a second, general failure.
    if (verdict == ValidationVerdict::silent) {
        auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        throwIfStopped(self, upload->request.run);
        m_context.fail(texts::silentRecording());
        TranscriptionNotification::instance().close();
        auto flushing = m_context.flush(std::exchange(upload->metrics, std::nullopt));
        co_await std::move(flushing);
        throw RunStopped();
    }
    auto making = makeMp3(upload);
    co_return co_await std::move(making);
}

QCoro::Task<QString> JobVoiceMemoRoute::makeMp3(std::shared_ptr<Upload> upload)
{
    QPointer<JobVoiceMemoRoute> self(this);
    const LocalAudioEntry &entry = upload->request.entry;
    const QString source = entry.trimmedFilePath();
    upload->step = QStringLiteral("enhance");
    // A QCoro task starts running when it is called, so the source is probed alongside the
    // enhancing; the result is collected further down.
    auto probingSource = probeOf(upload->enhance, source);
    upload->metrics->setProfile(entry.tabletopMode ? QStringLiteral("tabletop") : QStringLiteral("close-talk"));
    QElapsedTimer timer;
    timer.start();
    if (upload->enhance) {
        // The callback holds a QPointer rather than the bare route, because progress may still be
        // reported after the route has been destroyed.
        auto making = upload->enhance->enhanceToMp3(source, [self](double fraction) {
            if (self)
                self->onPrepareProgress(fraction);
        }, entry.tabletopMode, entry.effectiveDurationSeconds());
        // Recorded in the Upload before any stop check, so that an MP3 finished for an abandoned
        // run is still disposed of by viaUpload.
        upload->made = co_await std::move(making);
    }
    const std::optional<MeasuredAudio> sourceProbe = co_await std::move(probingSource);
    if (!self)
        throw RunStopped();
    upload->metrics->setEnhanceMs(timer.elapsed());
    upload->metrics->setSourceProbe(sourceProbe);
    // Empty both when there is no enhance service and when enhancing yielded no file. Either way
    // the run fails, as the unprocessed source is not uploaded in its place.
    if (!upload->made)
        throw jobError(QStringLiteral("Audio preparation failed. Please try again."));
    auto probingMp3 = probeOf(upload->enhance, *upload->made);
    const std::optional<MeasuredAudio> mp3Probe = co_await std::move(probingMp3);
    throwIfStopped(self, upload->request.run);
    upload->metrics->setEnhancedProbe(mp3Probe);
    co_return *upload->made;
}

QCoro::Task<> JobVoiceMemoRoute::uploadAndSubmit(std::shared_ptr<Upload> upload, QString mp3)
{
    QPointer<JobVoiceMemoRoute> self(this);
    const VoiceMemoRouteRequest &request = upload->request;
    const QString noteId = m_context.noteId();
    upload->step = QStringLiteral("upload");
    m_context.change({.statusMessage = setTo<QString>(texts::uploadingAudio()), .prepareProgress = setTo<double>(std::nullopt)});
    // The whole file is read away from the event loop, so a long recording does not freeze the
    // interface. The lambda copies the path and touches nothing of the route.
    auto reading = runOffLoop([mp3] { return readWholeFile(mp3); });
    QByteArray bytes = co_await std::move(reading);
    throwIfStopped(self, request.run);
    // The path comes from the user and note ids alone, so repeated runs for a note share one place
    // in storage. Ids that give no path end the run before anything is sent.
    upload->storagePath = TranscriptionJobsClient::retryCopyPath(upload->userId, noteId);
    if (!upload->storagePath)
        throw jobError(QStringLiteral("note or user id is not a UUID"));
    QElapsedTimer uploadTimer;
    uploadTimer.start();
    auto uploading = m_context.jobs()->uploadRetryCopy(*upload->storagePath, std::move(bytes));
    co_await std::move(uploading);
    throwIfStopped(self, request.run); // the uploaded copy stays; the next run overwrites it
    upload->metrics->setUploadMs(uploadTimer.elapsed());

    upload->step = QStringLiteral("submit");
    m_context.change({.statusMessage = setTo<QString>(texts::submitting())});
    // Taken after the upload, so the two spans do not overlap: an upload of 3 seconds followed by
    // a job of 40 gives 3000 ms for the upload and about 40000 ms for the job, the request itself
    // included.
    upload->startedAt = QDateTime::currentDateTimeUtc();
    const LocalAudioEntry &entry = request.entry;
    auto submitting = m_context.services().api->transcribeFileFromStorage(
        fileNameFor(noteId), rules::idempotencyKey(noteId, entry.trimStartMs, entry.trimEndMs),
        rules::sentLanguage(request.language), QStringLiteral("audio/mpeg"), *upload->storagePath,
        entry.effectiveDurationSeconds(), request.styleId, appendOptions(noteId));
    const QJsonObject reply = co_await std::move(submitting);
    throwIfStopped(self, request.run); // a job the server made runs on unfollowed
    // The metrics are passed as a copy. Should takeReply throw for a reply it cannot use, the
    // Upload still has its own record for endFailed to write; only after success is that one
    // dropped.
    auto applying = m_following.takeReply(reply, *upload->storagePath, upload->metrics, upload->startedAt);
    co_await std::move(applying);
    // The following writes the metrics from here on.
    upload->metrics.reset();
}

// Called only while the route exists and the run is current, which is why the context is used
// without a check until the first wait.
QCoro::Task<> JobVoiceMemoRoute::endFailed(std::shared_ptr<Upload> upload, std::exception_ptr failure)
{
    QPointer<JobVoiceMemoRoute> self(this);
    logLine(QStringLiteral("VoiceMemo/job"), QStringLiteral("failed at step %1: %2").arg(upload->step, safeErrorText(failure)));
    // Set only once the upload step has been reached. With no job being followed, nobody else
    // would remove the copy.
    if (upload->storagePath)
        m_context.jobs()->removeRetryCopyLater(*upload->storagePath);
    auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
    co_await std::move(marking);
    if (!self || m_context.stopped(upload->request.run))
        co_return;
    // The error is shown before the metrics are written, so the user does not wait for the flush.
    m_context.change({.step = Step::error, .errorMessage = setTo<QString>(m_context.friendly(failure)),
                      .startedAt = setTo<QDateTime>(std::nullopt), .statusMessage = setTo<QString>(std::nullopt)});
    auto flushing = m_context.flush(std::exchange(upload->metrics, std::nullopt));
    co_await std::move(flushing);
    TranscriptionNotification::instance().close();
}

void JobVoiceMemoRoute::onPrepareProgress(double fraction)
{
    // Reports that trail in after a cancel, or once the run has left the preparing step, are
    // ignored. The upload path does not set that step itself, so progress shows only if the state
    // is already at preparing.
    if (m_context.cancelled() || m_context.state().step != Step::preparing)
        return;
    const int percent = rules::preparePercent(fraction);
    // Enhancing can report far more often than the display changes: two fractions that both map to
    // 42 percent cause one state change. The state receives the exact fraction, and the percentage
    // serves only for this comparison.
    if (percent == m_lastPreparePercent)
        return;
    m_lastPreparePercent = percent;
    m_context.change({.prepareProgress = setTo<double>(fraction)});
}

} // namespace corvella
