/*
 * Carries each note through cleaning, uploading and one of uploaded, notUploaded or failed.
 * start() makes the playback copy and lets dispatch() check and queue it, after which
 * takeOutcome() settles the note; retryUpload() sends the bytes itself instead. publish() is the
 * one place that writes the states, and the upload paths and durations kept beside them let a
 * retry skip the clean-up. The maps have no lock, so calls belong on the manager's own thread. The
 * manager can be destroyed during a co_await, so its coroutines check a QPointer before they touch
 * members again.
 */
#include "domain/audio/save/voice_memo_save_manager.h"

#include "core/errors/error_helpers.h"
#include "coro/next_emission.h"
#include "logging/log.h"

#include <QFile>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("VoiceMemoSave");

// Ignores case, so "take.MP3" counts as MP3 and "take.m4a" does not. The answer travels with the
// upload as its isMp3 flag.
bool isMp3Path(const QString &path)
{
    return path.toLower().endsWith(QLatin1String(".mp3"));
}

// Runs on a pool thread for uploadInForeground(), so it touches nothing but its own file object.
QByteArray readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read recording: " + file.errorString()).toStdString());
    QByteArray bytes = file.readAll();
    // readAll() has no way to report an error through its result, so without this check a
    // recording cut short by a read error would be uploaded as if complete.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(("cannot read recording: " + file.errorString()).toStdString());
    return bytes;
}

} // namespace

// The one-shot end of one start(), which transcription may wait for.
class SaveJobSignal : public QObject
{
    Q_OBJECT
public:
    bool done = false;

    void complete()
    {
        // Both the end of start() and the manager's destructor may call this for the same job; the
        // second call does nothing.
        if (done)
            return;
        // Set before the signal, so that code run by the signal already sees the job as done and
        // does not wait for it.
        done = true;
        emit finished();
    }

signals:
    void finished();
};

VoiceMemoSaveManager::VoiceMemoSaveManager(std::unique_ptr<SaveRecordings> recordings, std::unique_ptr<SaveUploads> uploads,
                                           QObject *parent)
    : QObject(parent)
    , m_recordings(std::move(recordings))
    , m_uploads(std::move(uploads))
{
}

VoiceMemoSaveManager::~VoiceMemoSaveManager()
{
    // Whoever still waits on a save must not wait for ever.
    for (const std::shared_ptr<SaveJobSignal> &job : std::as_const(m_jobs))
        job->complete();
}

std::optional<VoiceMemoSaveState> VoiceMemoSaveManager::stateOf(const QString &noteId) const
{
    const auto found = m_states.constFind(noteId);
    if (found == m_states.constEnd())
        return std::nullopt;
    return *found;
}

// The first state of a note also fixes its place in m_order, which therefore holds each id once.
// An equal state is dropped without a signal, so callers may publish without comparing first.
void VoiceMemoSaveManager::publish(const QString &noteId, VoiceMemoSaveState state)
{
    const auto found = m_states.find(noteId);
    if (found == m_states.end()) {
        m_order.append(noteId);
        m_states.insert(noteId, state);
    } else if (*found == state) {
        return;
    } else {
        *found = state;
    }
    // Emitted after the map is written, so a receiver that calls stateOf() reads the new state.
    emit stateChanged(noteId);
}

// The returned callback holds its own copy of the id and only a guarded pointer to the manager, so
// the clean-up may keep it longer than the manager lives. A report of 0.4 becomes cleaning(0.4)
// only while the note is still in the cleaning step.
VoiceMemoSaveManager::Progress VoiceMemoSaveManager::progressOf(const QString &noteId)
{
    return [self = QPointer<VoiceMemoSaveManager>(this), noteId](double fraction) {
        // A note handed off at quit is uploading already; a late report of its clean-up must not take it back.
        if (!self)
            return;
        const std::optional<VoiceMemoSaveState> now = self->stateOf(noteId);
        if (now && now->step == VoiceMemoSaveStep::cleaning)
            self->publish(noteId, VoiceMemoSaveState::cleaning(fraction));
    };
}

// Everything up to the first co_await runs inside the call itself, so a caller that goes on to
// awaitJob() finds the job already registered. Each way out after that point completes the job,
// errors included.
QCoro::Task<> VoiceMemoSaveManager::start(QString noteId, QString rawPath, double durationSeconds)
{
    if (const std::optional<VoiceMemoSaveState> state = stateOf(noteId); state && state->isActive())
        co_return;
    QPointer<VoiceMemoSaveManager> self(this);
    const auto job = std::make_shared<SaveJobSignal>();
    // Replaces the finished job of an earlier start; whoever waited on that one holds a share of
    // its own.
    m_jobs.insert(noteId, job);
    m_durations.insert(noteId, durationSeconds);
    publish(noteId, VoiceMemoSaveState::cleaning(0.0));
    try {
        auto cleaning = m_recordings->makePlaybackCopy(rawPath, progressOf(noteId), durationSeconds);
        const std::optional<QString> copy = co_await std::move(cleaning);
        // The destructor has completed the job by now, and the members are gone; only the local
        // job may still be used.
        if (!self) {
            job->complete();
            co_return;
        }
        // Without a playback copy the raw recording itself is uploaded.
        const QString path = copy.value_or(rawPath);
        // Recorded before dispatch(), so that a failure in queueing counts as notUploaded and a
        // retry can reuse the file without cleaning again.
        m_uploadPaths.insert(noteId, path);
        m_recordings->localAudioChanged();
        publish(noteId, VoiceMemoSaveState::at(VoiceMemoSaveStep::uploading));
        auto dispatching = dispatch(noteId, path, durationSeconds);
        co_await std::move(dispatching);
    } catch (...) {
        logLine(kTag, QStringLiteral("save job failed for %1: %2").arg(noteId, safeErrorText(std::current_exception())));
        if (self) {
            // An upload path on record, as after an enqueue that threw, gives notUploaded. A
            // clean-up that throws on the note's first start has left no path and gives failed.
            publish(noteId, VoiceMemoSaveState::at(m_uploadPaths.contains(noteId) ? VoiceMemoSaveStep::notUploaded
                                                                                    : VoiceMemoSaveStep::failed));
        }
    }
    job->complete();
}

QCoro::Task<bool> VoiceMemoSaveManager::looksEmpty(QString path)
{
    try {
        auto checking = m_recordings->looksEmpty(path);
        co_return co_await std::move(checking);
    } catch (...) {
        // A check that cannot run never blocks an upload: the audio is taken as present.
        logLine(kTag, QStringLiteral("integrity check failed for %1: %2").arg(path, safeErrorText(std::current_exception())));
        co_return false;
    }
}

// Takes the note from a finished file to a queued upload. The checks run in order: already handed
// off, empty audio, no user; each ends the pass before a job is stored. Exceptions from the
// enqueue are left to start(), which turns them into a state.
QCoro::Task<> VoiceMemoSaveManager::dispatch(QString noteId, QString path, double durationSeconds)
{
    // Its raw recording was queued at quit; a second upload would race the first for the same note.
    if (m_handedOff.contains(noteId))
        co_return;
    QPointer<VoiceMemoSaveManager> self(this);
    auto checking = looksEmpty(path);
    const bool empty = co_await std::move(checking);
    if (!self)
        co_return;
    if (empty) {
        logLine(kTag, QStringLiteral("refusing to upload empty audio for %1").arg(noteId));
        publish(noteId, VoiceMemoSaveState::at(VoiceMemoSaveStep::failed));
        co_return;
    }
    const std::optional<QString> userId = m_uploads->signedInUserId();
    // No job is stored in this case, so the upload needs a later retryUpload(), which finds the
    // path already recorded.
    if (!userId) {
        publish(noteId, VoiceMemoSaveState::at(VoiceMemoSaveStep::notUploaded));
        co_return;
    }
    auto enqueueing = m_uploads->enqueueUpload(noteId, *userId, path, durationSeconds, isMp3Path(path));
    co_await std::move(enqueueing);
    if (!self)
        co_return;
    const bool online = m_uploads->isOnline();
    // The final step comes from the upload's outcome; one that already arrived is left as it is.
    if (const std::optional<VoiceMemoSaveState> now = stateOf(noteId); now && now->step != VoiceMemoSaveStep::uploading)
        co_return;
    // Offline the job stays queued but the note reads notUploaded; a later outcome still settles
    // it. Online the state is normally uploading already, so nothing is emitted.
    publish(noteId, VoiceMemoSaveState::at(online ? VoiceMemoSaveStep::uploading : VoiceMemoSaveStep::notUploaded));
}

// Overwrites whatever step the note is in, since the upload's result outranks it. A note unknown
// to this run gets its first state here.
void VoiceMemoSaveManager::takeOutcome(const UploadOutcome &outcome)
{
    if (outcome.kind != UploadKind::voiceMemo || outcome.noteId.isEmpty())
        return;
    publish(outcome.noteId,
            VoiceMemoSaveState::at(outcome.success ? VoiceMemoSaveStep::uploaded : VoiceMemoSaveStep::notUploaded));
}

QCoro::Task<> VoiceMemoSaveManager::retryUpload(QString noteId)
{
    if (const std::optional<VoiceMemoSaveState> state = stateOf(noteId); state && state->isActive())
        co_return;
    QPointer<VoiceMemoSaveManager> self(this);
    // Lets beforeQuit() hand the note off once more if the app quits while this retry is still
    // cleaning.
    m_handedOff.remove(noteId);
    QString path;
    double duration = 0;
    // Both values are needed. After a restart both maps are empty, and after a clean-up that threw
    // only the duration is there; the local store answers in either case.
    if (m_uploadPaths.contains(noteId) && m_durations.contains(noteId)) {
        path = m_uploadPaths.value(noteId);
        duration = m_durations.value(noteId);
    } else {
        auto reading = m_recordings->localEntry(noteId);
        const std::optional<LocalAudioEntry> entry = co_await std::move(reading);
        // A note without a local recording keeps its state, as there is nothing to upload.
        if (!self || !entry)
            co_return;
        duration = entry->effectiveDurationSeconds();
        m_durations.insert(noteId, duration);
        const int kbps = m_recordings->uploadAudioKbps();
        if (entry->hasCompletePlaybackFile(kbps)) {
            path = entry->playbackEnhancedPath();
            m_uploadPaths.insert(noteId, path);
        } else {
            auto cleaning = retryCleanUp(noteId, entry->filePath, duration);
            path = co_await std::move(cleaning);
            if (!self)
                co_return;
        }
    }
    // A voice memo's transfer task is named after its note: this stops its background upload and drops its job,
    // so the foreground upload is the only one.
    auto cancelling = m_uploads->cancelUpload(noteId);
    co_await std::move(cancelling);
    if (!self)
        co_return;
    auto uploading = uploadInForeground(noteId, path, duration);
    co_await std::move(uploading);
}

// Falls back to the raw recording when no copy is made or the clean-up throws. The raw path is not
// recorded, so a later retry asks the store again and gets another chance at a clean copy.
QCoro::Task<QString> VoiceMemoSaveManager::retryCleanUp(QString noteId, QString rawPath, double durationSeconds)
{
    QPointer<VoiceMemoSaveManager> self(this);
    publish(noteId, VoiceMemoSaveState::cleaning(0.0));
    try {
        auto cleaning = m_recordings->makePlaybackCopy(rawPath, progressOf(noteId), durationSeconds);
        const std::optional<QString> copy = co_await std::move(cleaning);
        if (copy && self) {
            m_uploadPaths.insert(noteId, *copy);
            m_recordings->localAudioChanged();
            co_return *copy;
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("retry clean-up failed for %1: %2").arg(noteId, safeErrorText(std::current_exception())));
    }
    co_return rawPath;
}

QCoro::Task<> VoiceMemoSaveManager::uploadInForeground(QString noteId, QString path, double durationSeconds)
{
    QPointer<VoiceMemoSaveManager> self(this);
    publish(noteId, VoiceMemoSaveState::at(VoiceMemoSaveStep::uploading));
    bool uploaded = false;
    // Stays unset when the read fails, which skips the sending and ends in notUploaded.
    std::optional<QByteArray> bytes;
    try {
        const QFuture<QByteArray> reading = QtConcurrent::run(readWholeFile, path);
        bytes = co_await reading;
    } catch (...) {
        logLine(kTag, QStringLiteral("upload read failed for %1: %2").arg(noteId, safeErrorText(std::current_exception())));
    }
    if (!self)
        co_return;
    if (bytes) {
        auto sending = m_uploads->uploadNow(std::move(*bytes), noteId, durationSeconds, isMp3Path(path));
        uploaded = co_await std::move(sending);
        if (!self)
            co_return;
    }
    publish(noteId, VoiceMemoSaveState::at(uploaded ? VoiceMemoSaveStep::uploaded : VoiceMemoSaveStep::notUploaded));
}

QCoro::Task<> VoiceMemoSaveManager::awaitJob(QString noteId)
{
    // This share keeps the signal object alive during the wait, even if the manager goes or a new
    // start() replaces the map entry.
    const std::shared_ptr<SaveJobSignal> job = m_jobs.value(noteId);
    // finished is emitted once per job, so waiting on a job already done would never end.
    if (!job || job->done)
        co_return;
    auto finishing = nextEmission(job.get(), &SaveJobSignal::finished);
    co_await finishing;
}

QCoro::Task<> VoiceMemoSaveManager::beforeQuit()
{
    // Collected up front, because states and order can change while the loop below is suspended.
    QStringList cleaning;
    for (const QString &noteId : std::as_const(m_order)) {
        if (m_states.value(noteId).step == VoiceMemoSaveStep::cleaning)
            cleaning.append(noteId);
    }
    const std::optional<QString> userId = m_uploads->signedInUserId();
    if (cleaning.isEmpty() || !userId)
        co_return;
    QPointer<VoiceMemoSaveManager> self(this);
    for (const QString &noteId : std::as_const(cleaning)) {
        // Overlapping calls may have gathered the same notes; the first to mark one queues it.
        if (m_handedOff.contains(noteId))
            continue;
        auto reading = m_recordings->localEntry(noteId);
        const std::optional<LocalAudioEntry> entry = co_await std::move(reading);
        if (!self)
            co_return;
        if (!entry)
            continue;
        // Marked before the enqueue is awaited, so that a clean-up ending meanwhile finds the mark
        // in dispatch() and queues no second upload.
        m_handedOff.insert(noteId);
        publish(noteId, VoiceMemoSaveState::at(VoiceMemoSaveStep::uploading));
        // The raw recording, as .m4a: the playback copy is not finished and may never be.
        auto enqueueing = m_uploads->enqueueUpload(noteId, *userId, entry->filePath, entry->effectiveDurationSeconds(), false);
        co_await std::move(enqueueing);
        if (!self)
            co_return;
    }
}

} // namespace corvella

#include "voice_memo_save_manager.moc"
