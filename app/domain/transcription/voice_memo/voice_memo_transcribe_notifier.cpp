/*
 * Carries a voice memo through a transcription run and picks up server jobs that nobody follows. A
 * run claims the shared slot, finds the recording, settles its cloud copy and then waits for the
 * chosen route, with RunGuard tidying up behind it. Since the notifier can be destroyed or the run
 * overtaken during a wait, the code tests a QPointer, and within a run its number too, before it
 * touches members again. Cancelling raises the same run number, which is how a suspended run
 * learns that it is over. Taking up an existing job goes past the run, the slot and the wake lock
 * and straight to the job following.
 */
#include "domain/transcription/voice_memo/voice_memo_transcribe_notifier.h"

#include "core/errors/error_helpers.h"
#include "core/sync/pending_text_notes.h"
#include "domain/audio/metrics/transcription_notification.h"
#include "domain/audio/save/voice_memo_save_manager.h"
#include "domain/audio/store/local_audio_store.h"
#include "domain/audio/voice_memo/voice_memo_service.h"
#include "domain/transcription/jobs/transcription_jobs_client.h"
#include "domain/transcription/voice_memo/active_transcribe_slot.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_support.h"
#include "domain/transcription/voice_memo/voice_memo_transcribe_texts.h"
#include "logging/log.h"
#include "wake_lock/wake_lock.h"

namespace corvella {

using voice_memo_transcribe::VoiceMemoTranscribeChanges;
namespace rules = voice_memo_transcribe_rules;
namespace texts = voice_memo_transcribe_texts;

// The end of a run's guarded span: lets go of the run's wake-lock hold and of the slot, on every way out,
// also when the notifier has gone meanwhile.
struct VoiceMemoTranscribeNotifier::RunGuard
{
    QPointer<VoiceMemoTranscribeNotifier> owner;
    QPointer<ActiveVoiceMemoTranscribeSlot> slot;
    QString noteId;
    std::shared_ptr<WakeLockHold> wake;
    quint64 run = 0;

    ~RunGuard()
    {
        // Still null when the run ended before a recording was found, or when there is no
        // wake-lock service.
        if (wake)
            wake->release();
        // A later run of the same note holds the slot in its own right.
        if (slot && (!owner || owner->m_runs == run))
            slot->release(noteId);
    }
};

// The context is built before the following and the routes because they keep working through it.
// The note id reaches the state only in the body, so it is still empty while those members are
// constructed.
VoiceMemoTranscribeNotifier::VoiceMemoTranscribeNotifier(QString noteId, VoiceMemoTranscribeServices services,
                                                         QObject *parent)
    : QObject(parent)
    , m_context(*this, std::move(services))
    , m_following(m_context)
    , m_inlineRoute(m_context)
    , m_jobRoute(m_context, m_following)
{
    m_state.noteId = std::move(noteId);
}

VoiceMemoTranscribeNotifier::~VoiceMemoTranscribeNotifier()
{
    // The slot and the local status stay: a run under way lets go of them when it notices, and a server job
    // runs on to be taken up again.
    m_cancelled = true;
    m_following.stop();
}

void VoiceMemoTranscribeNotifier::setState(State state)
{
    // An equal state emits nothing, so repeated changes to the same values do not wake the
    // listeners.
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

// Only the fields named in the changes are replaced. A field wrapped in setTo with nullopt is
// cleared, while one left out keeps its value: a change holding just an emptied statusMessage
// leaves step and jobId as they were.
void VoiceMemoTranscribeNotifier::change(const VoiceMemoTranscribeChanges &changes)
{
    setState(m_state.copyWith(changes));
}

QCoro::Task<> VoiceMemoTranscribeNotifier::transcribeNow(QString language, std::optional<QString> styleId,
                                                         std::optional<QString> styleName)
{
    auto running = run(std::nullopt, std::move(language), std::move(styleId), std::move(styleName));
    co_await std::move(running);
}

QCoro::Task<> VoiceMemoTranscribeNotifier::transcribeNowWithFile(QString filePath, QString language,
                                                                 std::optional<QString> styleId,
                                                                 std::optional<QString> styleName)
{
    auto running = run(std::move(filePath), std::move(language), std::move(styleId), std::move(styleName));
    co_await std::move(running);
}

void VoiceMemoTranscribeNotifier::requestTranscribe(const QString &language, const QVariant &styleId,
                                                    const QVariant &styleName)
{
    // An invalid or null variant means that no style was chosen and becomes nullopt; any other
    // value is passed on as text, even an empty one.
    const auto optionalText = [](const QVariant &value) {
        return value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    };
    startLogged(transcribeNow(language, optionalText(styleId), optionalText(styleName)), QStringLiteral("transcribe"));
}

void VoiceMemoTranscribeNotifier::requestCancel()
{
    startLogged(cancel(), QStringLiteral("cancel"));
}

void VoiceMemoTranscribeNotifier::requestPollActiveJob()
{
    startLogged(pollActiveJob(), QStringLiteral("poll"));
}

QCoro::Task<> VoiceMemoTranscribeNotifier::run(std::optional<QString> readyFile, QString language,
                                               std::optional<QString> styleId, std::optional<QString> styleName)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    // Tested before the slot is claimed, so a second start for this note leaves the first run's
    // slot and state alone.
    if (m_state.running())
        co_return;
    const VoiceMemoTranscribeServices &services = m_context.services();
    ActiveVoiceMemoTranscribeSlot *slot = services.slot;
    // Claimed before the first wait, so that a double start or two notes started together cannot both run.
    if (slot && !slot->claim(m_state.noteId))
        co_return;
    // An earlier cancel() leaves this flag set, and stopped() would end the new run at its first
    // check.
    m_cancelled = false;
    // The number outlives the flag reset above. Say run 1 is suspended, cancel() raises the count
    // to 2 and a new start takes 3: when run 1 resumes, m_cancelled is false again, but 1 differs
    // from 3 and it stops.
    const quint64 run = ++m_runs;
    // Created only after the claim succeeded, so the early returns above cannot release a slot
    // that another run holds.
    RunGuard guard{self, slot, m_state.noteId, nullptr, run};
    setState(State{.noteId = m_state.noteId, .step = Step::preparing, .startedAt = m_context.now()});

    auto finding = findRecording(run);
    const std::optional<LocalAudioEntry> entry = co_await std::move(finding);
    // The pointer is tested first because stopped() reads members, which are gone if the notifier
    // was destroyed during the wait.
    if (!self || stopped(run))
        co_return;
    // Nothing needs undoing here: the wake lock, the notification and the "processing" status all
    // come later.
    if (!entry) {
        change({.step = Step::error, .errorMessage = setTo<QString>(texts::audioNotFound()),
                .startedAt = setTo<QDateTime>(std::nullopt)});
        co_return;
    }

    if (services.wakeLock)
        guard.wake = std::make_shared<WakeLockHold>(services.wakeLock->acquire(texts::transcribingYourNote()));
    // Shared with the guard so that cancel() can release the hold at once, without waiting for the
    // suspended run to resume. Assigned even when null, which drops the hold of an earlier run.
    m_runWake = guard.wake;
    TranscriptionNotification::instance().show(texts::transcribingYourNote());
    auto marking = m_context.writeLocalStatus(QStringLiteral("processing"));
    co_await std::move(marking);
    if (!self || stopped(run))
        co_return;

    VoiceMemoRouteRequest request{.entry = *entry, .language = language, .styleId = styleId, .styleName = styleName,
                                  .readyFile = readyFile, .run = run};
    const double seconds = entry->effectiveDurationSeconds();
    // Final only for a ready file, where duration alone decides. Without one, the choice below
    // replaces it once the cloud copy is known.
    rules::Route route = rules::chooseFileRoute(seconds);
    if (!readyFile) {
        auto waiting = awaitCloudCopy(run);
        const std::optional<QString> cloudPath = co_await std::move(waiting);
        if (!self || stopped(run))
            co_return;
        route = rules::chooseRoute(cloudPath, entry->isTrimmed(), seconds);
        if (route == rules::Route::cloudJob) {
            request.cloudPath = cloudPath;
        } else {
            // Clears the "saving recording" text that awaitCloudCopy() may have left, since from
            // here a local file is sent and not the cloud copy.
            change({.statusMessage = setTo<QString>(std::nullopt)});
            request.readyFile = m_context.reusablePlaybackCopy(*entry);
        }
    }
    // The guard stays alive through this wait, so slot and wake lock are held until the route
    // returns. No member is touched afterwards, which is why no check follows.
    auto routing = routeOf(route).transcribe(std::move(request));
    co_await std::move(routing);
}

QCoro::Task<std::optional<LocalAudioEntry>> VoiceMemoTranscribeNotifier::findRecording(quint64 run)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    const VoiceMemoTranscribeServices &services = m_context.services();
    std::optional<LocalAudioEntry> entry;
    if (services.localAudio) {
        auto getting = services.localAudio->get(m_state.noteId);
        entry = co_await std::move(getting);
        if (!self || stopped(run))
            co_return std::nullopt;
    }
    // Tried only when the local store is absent or has no entry. The result of this second wait is
    // returned unchecked, as no member is used after it.
    if (!entry && services.voiceMemo) {
        auto ensuring = services.voiceMemo->ensureLocalAudio(m_state.noteId);
        entry = co_await std::move(ensuring);
    }
    co_return entry;
}

QCoro::Task<std::optional<QString>> VoiceMemoTranscribeNotifier::awaitCloudCopy(quint64 run)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    VoiceMemoSaveManager *saves = m_context.services().saves;
    if (saves) {
        const std::optional<VoiceMemoSaveState> save = saves->stateOf(m_state.noteId);
        // An active save is waited for before the cloud path is read; read earlier, the path could
        // still be missing and lead to a needless upload retry.
        if (save && save->isActive()) {
            auto waiting = saves->awaitJob(m_state.noteId);
            co_await std::move(waiting);
            if (!self || stopped(run))
                co_return std::nullopt;
        }
    }
    std::optional<QString> cloudPath = m_context.cloudAudioPath();
    // Without a save manager there is nothing to retry, so the answer is whatever path is known,
    // possibly none.
    if (cloudPath || !saves)
        co_return cloudPath;
    change({.statusMessage = setTo<QString>(texts::savingRecording())});
    try {
        auto uploading = saves->retryUpload(m_state.noteId);
        co_await std::move(uploading);
    } catch (...) {
        // Not this run's failure: the recording simply has no cloud copy yet.
        if (self)
            logLine(kVoiceMemoTag, QStringLiteral("foreground upload failed: ") + safeErrorText(std::current_exception()));
    }
    // Reached after a successful and a failed upload alike. A failed one normally ends in an empty
    // path, and run() then chooses a route without a cloud copy.
    if (!self || stopped(run))
        co_return std::nullopt;
    co_return m_context.cloudAudioPath();
}

VoiceMemoTranscribeRoute &VoiceMemoTranscribeNotifier::routeOf(rules::Route route)
{
    // Every route but the inline one is a job. The job route can tell the stored audio from a
    // local file by request.cloudPath, which run() fills for cloudJob alone.
    if (route == rules::Route::inlineRequest)
        return m_inlineRoute;
    return m_jobRoute;
}

QCoro::Task<> VoiceMemoTranscribeNotifier::cancel()
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    // Flag and count change before the first wait, so a run that resumes while the job is being
    // cancelled already finds itself stopped.
    m_cancelled = true;
    ++m_runs;
    if (const std::optional<QString> jobId = m_state.jobId) {
        auto cancelling = m_following.cancelJob(*jobId);
        co_await std::move(cancelling);
        if (!self)
            co_return;
    }
    m_following.dropMetrics();
    auto marking = m_context.writeLocalStatus(QStringLiteral("none"));
    co_await std::move(marking);
    if (!self)
        co_return;
    // A fresh state with only the note id also forgets the job id, so pollActiveJob() has nothing
    // left to follow.
    setState(State{.noteId = m_state.noteId});
    // Has to happen here: the overtaken run's guard sees a changed m_runs and leaves the slot
    // alone.
    if (ActiveVoiceMemoTranscribeSlot *slot = m_context.services().slot)
        slot->release(m_state.noteId);
    if (m_runWake)
        m_runWake->release();
    TranscriptionNotification::instance().close();
}

QCoro::Task<> VoiceMemoTranscribeNotifier::pollActiveJob()
{
    // A job id can remain after a failure, so the step is tested as well; a finished job is not
    // followed again.
    if (!m_state.jobId || (m_state.step != Step::transcribing && m_state.step != Step::refining))
        co_return;
    const QString jobId = *m_state.jobId;
    m_following.followAgain(jobId);
    auto polling = m_following.pollOnce(jobId);
    co_await std::move(polling);
}

QCoro::Task<bool> VoiceMemoTranscribeNotifier::attachIfOrphanJobExists()
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    const std::optional<QString> userId = m_context.signedInUserId();
    TranscriptionJobsClient *jobs = m_context.jobs();
    // m_attaching keeps a second call out while the first still waits for its lookup, which would
    // otherwise take up the same job twice.
    if (m_state.jobId || m_state.running() || m_attaching || !userId || !jobs)
        co_return false;
    m_attaching = true;
    bool attached = false;
    try {
        auto looking = jobs->newestRecentAppendJob(*userId, m_state.noteId, m_context.now());
        const std::optional<TranscriptionJobRow> row = co_await std::move(looking);
        if (!self)
            co_return false;
        // A run started meanwhile owns the note.
        if (m_state.jobId || m_state.running()) {
        } else if (!row) {
            auto repairing = m_following.resetStaleProcessingStatus();
            co_await std::move(repairing);
        } else if (!row->id.isEmpty() && isUuidToken(row->id)) {
            auto takingUp = takeUp(*row);
            attached = co_await std::move(takingUp);
        }
    } catch (...) {
        if (self)
            logLine(kVoiceMemoTag, QStringLiteral("attachIfOrphanJobExists failed: ") + safeErrorText(std::current_exception()));
    }
    // Reset after success and after an exception alike; left set, it would block later attempts
    // for as long as the notifier lives.
    if (self)
        m_attaching = false;
    co_return attached;
}

QCoro::Task<bool> VoiceMemoTranscribeNotifier::takeUp(TranscriptionJobRow row)
{
    QPointer<VoiceMemoTranscribeNotifier> self(this);
    const JobStatusAction action = jobStatusAction(row.status);
    VoiceMemoTranscribeChanges counts = countsOf(row);
    if (action == JobStatusAction::completed) {
        // A former cancel() may have left the flag set, and cancelled() would then answer true for
        // the job being completed.
        m_cancelled = false;
        auto completing = m_following.complete(row.noteId.value_or(m_state.noteId), row.id);
        co_await std::move(completing);
        co_return true;
    }
    if (action == JobStatusAction::failed) {
        auto marking = m_context.writeLocalStatus(QStringLiteral("failed"));
        co_await std::move(marking);
        // A run started during the write owns the state now, so the old failure must not overwrite
        // it.
        if (!self || m_state.running())
            co_return false;
        counts.jobId = setTo<QString>(row.id);
        change(counts);
        m_context.fail(row.errorMessage.value_or(texts::jobFailed()));
        co_return true;
    }
    if (action == JobStatusAction::cancelled)
        co_return false;
    // Any status not handled above and not refining counts as transcribing.
    const bool refining = action == JobStatusAction::refining;
    const QString status = refining ? texts::refiningNote() : texts::transcribing();
    m_cancelled = false;
    counts.step = refining ? Step::refining : Step::transcribing;
    counts.statusMessage = setTo<QString>(status);
    // Keeps the job's own start: created at 10:00 and taken up at 10:05, it shows 10:00 in local
    // time. The current time serves only when the row has none.
    counts.startedAt = setTo<QDateTime>(row.createdAt ? row.createdAt->toLocalTime() : m_context.now());
    counts.jobId = setTo<QString>(row.id);
    counts.errorMessage = setTo<QString>(std::nullopt);
    change(counts);
    m_following.follow(row.id, QString());
    TranscriptionNotification::instance().show(status);
    co_return true;
}

} // namespace corvella
