#include "domain/audio/background_upload/audio_upload_service.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "coro/next_emission.h"
#include "domain/audio/upload_queue/upload_queue.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QFileInfo>
#include <QElapsedTimer>
#include <QPointer>

#include <QCoroTimer>

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("BgUpload");
constexpr qint64 kLongestFailedWaitMinutes = 60;

TransferNotifications notificationsInAppLanguage()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    TransferNotifications texts;
    texts.running = {l10n.text(QStringLiteral("Uploading recording"), QStringLiteral("အသံသွင်းချက် တင်နေပါတယ်")),
                     l10n.text(QStringLiteral("saving to cloud…"), QStringLiteral("cloud ပေါ် သိမ်းနေပါတယ်…"))};
    texts.complete = {l10n.text(QStringLiteral("Recording saved"), QStringLiteral("အသံသွင်းချက် သိမ်းပြီးပါပြီ")),
                      l10n.text(QStringLiteral("available on all your devices"), QStringLiteral("Device အားလုံးမှာ ရနိုင်ပါပြီ"))};
    texts.error = {l10n.text(QStringLiteral("Upload paused"), QStringLiteral("တင်တာ ခဏရပ်ထားပါတယ်")),
                   l10n.text(QStringLiteral("will retry when you're back online"),
                             QStringLiteral("အွန်လိုင်း ပြန်ရောက်တာနဲ့ နောက်တကြိမ်ကြိုးစားပေးပါမယ်"))};
    texts.progressBar = true;
    return texts;
}

// Keeps an id in one of the service's sets while a piece of work runs, also when it throws; a service
// destroyed meanwhile is left alone.
class Membership
{
public:
    Membership(AudioUploadService *owner, QSet<QString> &set, QString id)
        : m_owner(owner)
        , m_set(set)
        , m_id(std::move(id))
    {
        m_set.insert(m_id);
    }
    ~Membership()
    {
        if (m_owner)
            m_set.remove(m_id);
    }
    Membership(const Membership &) = delete;
    Membership &operator=(const Membership &) = delete;

private:
    QPointer<AudioUploadService> m_owner;
    QSet<QString> &m_set;
    QString m_id;
};

// The coroutines behind the functions handed out: the functions (and what they capture) may be gone
// before a coroutine they started ends, so everything it needs is a parameter of its own.
QCoro::Task<std::optional<UploadTask>> lookUpIn(QPointer<TransferService> transfers, QString taskId)
{
    if (!transfers)
        co_return std::nullopt;
    auto looking = transfers->taskForId(std::move(taskId));
    co_return co_await std::move(looking);
}

} // namespace

QCoro::Task<std::optional<HeaderList>> AudioUploadService::headersFrom(QPointer<AudioUploadService> service, UploadTask task)
{
    if (!service)
        co_return std::nullopt;
    auto asking = service->attemptHeaders(std::move(task));
    co_return co_await std::move(asking);
}

// The one-shot answer of one import upload.
class ImportWaiter : public QObject
{
    Q_OBJECT
public:
    std::optional<bool> result;

    void complete(bool landed)
    {
        if (result)
            return;
        result = landed;
        emit completed();
    }

signals:
    void completed();
};

AudioUploadService::AudioUploadService(UploadQueue &queue, TransferService &transfers, Hooks hooks, QObject *parent)
    : BackgroundUploadService(parent)
    , m_queue(queue)
    , m_transfers(transfers)
    , m_hooks(std::move(hooks))
{
    qRegisterMetaType<UploadOutcome>();
    m_lookupTask = [transfers = QPointer<TransferService>(&m_transfers)](QString taskId) {
        return lookUpIn(transfers, std::move(taskId));
    };
}

AudioUploadService::~AudioUploadService()
{
    dispose();
}

QDateTime AudioUploadService::now() const
{
    return m_hooks.now ? m_hooks.now() : QDateTime::currentDateTimeUtc();
}

QCoro::Task<bool> AudioUploadService::init()
{
    if (m_started)
        co_return true;
    m_started = true;
    QPointer<AudioUploadService> self(this);
    m_transfers.configureNotifications(m_hooks.notificationTexts ? m_hooks.notificationTexts() : notificationsInAppLanguage());
    m_transfers.setAttemptHeaders([self](UploadTask task) { return headersFrom(self, std::move(task)); });
    m_updates = connect(&m_transfers, &TransferService::updated, this, &AudioUploadService::onTransferUpdate);
    try {
        auto starting = m_transfers.start();
        co_await std::move(starting);
    } catch (...) {
        logLine(kTag, QStringLiteral("start() failed: ") + safeErrorText(std::current_exception()));
    }
    if (!self)
        co_return true;
    try {
        auto reconciling = reconcileNow();
        co_await std::move(reconciling);
    } catch (...) {
        logLine(kTag, QStringLiteral("reconcile failed: ") + safeErrorText(std::current_exception()));
    }
    co_return true;
}

void AudioUploadService::reconcile()
{
    runLogged(reconcileNow(), QStringLiteral("reconcile failed"));
}

void AudioUploadService::runLogged(QCoro::Task<> task, QString what)
{
    [](QCoro::Task<> running, QString what) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            logLine(kTag, what + QStringLiteral(": ") + safeErrorText(std::current_exception()));
        }
    }(std::move(task), std::move(what));
}

QCoro::Task<> AudioUploadService::reconcileNow()
{
    if (m_reconciling)
        co_return;
    const std::optional<Session> session = m_hooks.currentSession ? m_hooks.currentSession() : std::nullopt;
    if (!session)
        co_return;
    QPointer<AudioUploadService> self(this);
    m_reconciling = true;
    QList<UploadJob> jobs;
    try {
        auto listing = m_queue.all();
        jobs = co_await std::move(listing);
    } catch (...) {
        if (self)
            m_reconciling = false;
        throw;
    }
    for (const UploadJob &job : std::as_const(jobs)) {
        if (!self)
            co_return;
        if (job.userId != session->user.id)
            continue;
        try {
            auto moving = reconcileJob(job);
            co_await std::move(moving);
        } catch (...) {
            logLine(kTag, QStringLiteral("reconcile failed for %1: %2").arg(job.taskId, safeErrorText(std::current_exception())));
        }
    }
    if (self)
        m_reconciling = false;
}

QCoro::Task<> AudioUploadService::reconcileJob(UploadJob job)
{
    if (job.status == UploadJobStatus::finalizing) {
        auto settling = finalizeAndSettle(job);
        co_await std::move(settling);
        co_return;
    }
    auto looking = m_lookupTask(job.taskId);
    if (co_await std::move(looking))
        co_return;
    // A job whose recording is gone can never land; making its task again would fail forever.
    if (job.localPath.isEmpty() || !QFileInfo(job.localPath).isFile()) {
        logLine(kTag, QStringLiteral("dropped %1: its recording file is gone").arg(job.taskId));
        auto removing = m_queue.remove(job.taskId);
        co_await std::move(removing);
        co_return;
    }
    if (job.status == UploadJobStatus::failed && failedRecently(job))
        co_return;
    auto enqueueing = enqueue(job.copyWith(UploadJobStatus::pending));
    co_await std::move(enqueueing);
}

bool AudioUploadService::failedRecently(const UploadJob &job) const
{
    const auto last = m_lastFailure.constFind(job.taskId);
    if (last == m_lastFailure.constEnd())
        return false;
    const int doublings = std::clamp(job.attempts - 1, 0, 6);
    const qint64 waitMinutes = std::min<qint64>(qint64(1) << doublings, kLongestFailedWaitMinutes);
    return now() < last->addSecs(waitMinutes * 60);
}

QCoro::Task<> AudioUploadService::enqueueVoiceMemoUpload(QString noteId, QString userId, QString localPath,
                                                         double durationSeconds, bool isMp3)
{
    UploadJob job;
    job.taskId = noteId;
    job.kind = UploadKind::voiceMemo;
    job.noteId = noteId;
    job.userId = userId;
    job.localPath = localPath;
    job.storagePath = VoiceMemoService::storagePathFor(userId, noteId, isMp3);
    job.durationSeconds = durationSeconds;
    job.isMp3 = isMp3;
    job.status = UploadJobStatus::pending;
    job.attempts = 0;
    job.createdAt = Timestamp::fromDateTime(now());
    auto storing = m_queue.put(job);
    co_await std::move(storing);
    auto enqueueing = enqueue(job);
    co_await std::move(enqueueing);
}

QCoro::Task<bool> AudioUploadService::enqueue(UploadJob job, bool authRerun)
{
    QPointer<AudioUploadService> self(this);
    auto storing = m_queue.put(job);
    co_await std::move(storing);
    if (!self)
        co_return false;
    if (m_enqueueing.contains(job.taskId)) {
        logLine(kTag, QStringLiteral("enqueue already in flight for %1").arg(job.taskId));
        co_return false;
    }
    const Membership enqueueing(this, m_enqueueing, job.taskId);
    auto locked = lockedEnqueue(std::move(job), authRerun);
    co_return co_await std::move(locked);
}

QCoro::Task<bool> AudioUploadService::lockedEnqueue(UploadJob job, bool authRerun)
{
    QPointer<AudioUploadService> self(this);
    if (!authRerun) {
        try {
            auto looking = m_lookupTask(job.taskId);
            if (co_await std::move(looking))
                co_return true;
        } catch (...) {
            // A look-up that fails counts as no task.
        }
    }
    auto asking = freshAccessToken(authRerun);
    const std::optional<QString> token = co_await std::move(asking);
    if (!self)
        co_return false;
    if (!token) {
        logLine(kTag, QStringLiteral("no usable session for %1; staying pending").arg(job.taskId));
        co_return false;
    }
    if (authRerun) {
        auto waiting = waitUntilTaskGone(job.taskId);
        const bool gone = co_await std::move(waiting);
        if (!self)
            co_return false;
        if (!gone) {
            logLine(kTag, QStringLiteral("old task for %1 still listed; leaving pending for reconcile").arg(job.taskId));
            co_return false;
        }
        auto reading = m_queue.get(job.taskId);
        if (!co_await std::move(reading))
            co_return true;
    }
    try {
        try {
            auto removing = m_hooks.removeObject(job.storagePath);
            co_await std::move(removing);
        } catch (...) {
            // The upload never overwrites: an object an earlier attempt left would block it, and if it is not
            // there the removal has nothing to do.
        }
        if (!self)
            co_return false;
        auto handing = m_transfers.enqueue(voiceMemoUploadTask(m_hooks.target, job));
        const bool accepted = co_await std::move(handing);
        if (!self)
            co_return false;
        if (accepted)
            co_return true;
        logLine(kTag, QStringLiteral("enqueue rejected for %1").arg(job.taskId));
    } catch (...) {
        logLine(kTag, QStringLiteral("enqueue threw for %1: %2").arg(job.taskId, safeErrorText(std::current_exception())));
    }
    if (!self)
        co_return false;
    auto storing = m_queue.put(job.copyWith(UploadJobStatus::failed));
    co_await std::move(storing);
    co_return false;
}

QCoro::Task<std::optional<QString>> AudioUploadService::freshAccessToken(bool force)
{
    const std::optional<Session> session = m_hooks.currentSession ? m_hooks.currentSession() : std::nullopt;
    if (!session)
        co_return std::nullopt;
    if (!force && !uploadTokenNeedsRefresh(session->expiresAt, now()))
        co_return session->accessToken;
    try {
        auto refreshing = m_hooks.refreshSession();
        const std::optional<Session> refreshed = co_await std::move(refreshing);
        if (!refreshed)
            co_return std::nullopt;
        co_return refreshed->accessToken;
    } catch (...) {
        logLine(kTag, QStringLiteral("token refresh failed: ") + safeErrorText(std::current_exception()));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<HeaderList>> AudioUploadService::attemptHeaders(UploadTask task)
{
    if (task.group != QLatin1String(kUploadGroup))
        co_return HeaderList{};
    auto asking = freshAccessToken();
    const std::optional<QString> token = co_await std::move(asking);
    if (!token) {
        logLine(kTag, QStringLiteral("no usable session for an attempt of %1").arg(task.taskId));
        co_return std::nullopt;
    }
    co_return HeaderList{{"Authorization", "Bearer " + token->toUtf8()}};
}

QCoro::Task<bool> AudioUploadService::waitUntilTaskGone(QString taskId)
{
    QPointer<AudioUploadService> self(this);
    QElapsedTimer stopwatch;
    stopwatch.start();
    for (;;) {
        bool listed = true;
        try {
            auto looking = m_lookupTask(taskId);
            listed = (co_await std::move(looking)).has_value();
        } catch (...) {
            logLine(kTag, QStringLiteral("taskForId failed for %1: %2").arg(taskId, safeErrorText(std::current_exception())));
        }
        if (!self)
            co_return false;
        if (!listed) {
            co_await QCoro::sleepFor(m_hooks.authRerunSettleDelay);
            co_return true;
        }
        if (std::chrono::milliseconds(stopwatch.elapsed()) >= m_hooks.authRerunClearTimeout)
            co_return false;
        co_await QCoro::sleepFor(m_hooks.authRerunPollInterval);
        if (!self)
            co_return false;
    }
}

void AudioUploadService::onTransferUpdate(const TransferUpdate &update)
{
    if (update.kind != TransferUpdate::Kind::status || update.task.group != QLatin1String(kUploadGroup)
        || !isFinalTransferStatus(update.status)) {
        return;
    }
    const QString taskId = update.task.taskId;
    // The end of a task this service cancels itself is settled by cancel.
    if (update.status == TransferStatus::canceled && m_cancelling.contains(taskId))
        return;
    const std::optional<int> code = update.responseStatusCode ? update.responseStatusCode : update.exceptionHttpCode;
    QStringList parts;
    if (!update.responseBody.isEmpty())
        parts << update.responseBody;
    if (update.exceptionDescription)
        parts << *update.exceptionDescription;
    const UploadResultKind kind = classifyUploadResult(parts.join(QLatin1Char(' ')), update.status == TransferStatus::complete, code);
    const bool succeeded = kind == UploadResultKind::success;

    if (const std::shared_ptr<ImportWaiter> waiter = m_importWaiters.take(taskId)) {
        if (!succeeded) {
            m_importFailures.insert_or_assign(taskId, BackgroundUploadException(QStringLiteral("transfer_failed"),
                                                                               transferStatusName(update.status), code, kind));
        }
        waiter->complete(succeeded);
        return;
    }
    if (succeeded) {
        runLogged(landed(update.task), QStringLiteral("landing failed for ") + taskId);
    } else {
        const bool tokenExpired = kind == UploadResultKind::authExpired && update.status == TransferStatus::failed;
        runLogged(failed(taskId, tokenExpired), QStringLiteral("failure handling failed for ") + taskId);
    }
}

QCoro::Task<> AudioUploadService::landed(UploadTask task)
{
    QPointer<AudioUploadService> self(this);
    auto reading = m_queue.get(task.taskId);
    std::optional<UploadJob> job = co_await std::move(reading);
    if (!self)
        co_return;
    if (!job) {
        const std::optional<Session> session = m_hooks.currentSession ? m_hooks.currentSession() : std::nullopt;
        try {
            job = rebuildLandedJob(task, session ? session->user.id : QString(), Timestamp::fromDateTime(now()));
        } catch (const std::exception &error) {
            logLine(kTag, QStringLiteral("no job for landed task %1: %2").arg(task.taskId, safeErrorText(error)));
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

QCoro::Task<> AudioUploadService::finalizeAndSettle(UploadJob job)
{
    QPointer<AudioUploadService> self(this);
    VoiceMemoColumnsWrite write = VoiceMemoColumnsWrite::failed;
    if (job.kind == UploadKind::voiceMemo && m_hooks.writeColumns) {
        auto writing = m_hooks.writeColumns(job.noteId, job.storagePath, job.durationSeconds);
        write = co_await std::move(writing);
    }
    if (!self)
        co_return;
    if (write == VoiceMemoColumnsWrite::written) {
        auto removing = m_queue.remove(job.taskId);
        co_await std::move(removing);
        if (self)
            broadcast(job, true);
        co_return;
    }
    if (write == VoiceMemoColumnsWrite::failed) {
        auto storing = m_queue.put(job.copyWith(UploadJobStatus::finalizing));
        co_await std::move(storing);
        if (self)
            broadcast(job, false);
        co_return;
    }
    // A memo recorded offline has no note on the backend until the outbox sends it; its object is the only
    // cloud copy, so the job stays to be finalized by a later reconcile.
    bool waitsInOutbox = false;
    if (m_hooks.noteWaitsInOutbox) {
        try {
            auto asking = m_hooks.noteWaitsInOutbox(job.userId, job.noteId);
            waitsInOutbox = co_await std::move(asking);
        } catch (...) {
            // Not knowing is no reason to delete what may be the only cloud copy.
            logLine(kTag, QStringLiteral("outbox check failed for %1: %2").arg(job.taskId, safeErrorText(std::current_exception())));
            waitsInOutbox = true;
        }
        if (!self)
            co_return;
    }
    if (waitsInOutbox) {
        logLine(kTag, QStringLiteral("kept %1: its note still waits in the outbox").arg(job.taskId));
        auto storing = m_queue.put(job.copyWith(UploadJobStatus::finalizing));
        co_await std::move(storing);
        if (self)
            broadcast(job, false);
        co_return;
    }
    // The note is gone: its columns can never be written, so trying again at every reconcile would only
    // repeat the failure. The object has nothing left to belong to.
    broadcast(job, false);
    logLine(kTag, QStringLiteral("dropped %1: its note no longer exists").arg(job.taskId));
    auto removing = m_queue.remove(job.taskId);
    co_await std::move(removing);
    try {
        auto deleting = m_hooks.removeObject(job.storagePath);
        co_await std::move(deleting);
    } catch (...) {
        logLine(kTag, QStringLiteral("could not remove the object of %1: %2").arg(job.taskId, safeErrorText(std::current_exception())));
    }
}

QCoro::Task<> AudioUploadService::failed(QString taskId, bool tokenExpired)
{
    QPointer<AudioUploadService> self(this);
    auto reading = m_queue.get(taskId);
    const std::optional<UploadJob> job = co_await std::move(reading);
    if (!self || !job)
        co_return;
    const UploadJob failedJob = job->copyWith(UploadJobStatus::failed, job->attempts + 1);
    auto storing = m_queue.put(failedJob);
    co_await std::move(storing);
    if (!self)
        co_return;
    m_lastFailure.insert(taskId, now());
    if (tokenExpired && failedJob.attempts <= kReEnqueueLimit) {
        logLine(kTag, QStringLiteral("token rejected for %1; re-enqueueing").arg(taskId));
        auto rerunning = enqueue(failedJob.copyWith(UploadJobStatus::pending), true);
        const bool rerun = co_await std::move(rerunning);
        if (!self)
            co_return;
        if (rerun)
            co_return;
    }
    broadcast(failedJob, false);
}

void AudioUploadService::broadcast(const UploadJob &job, bool success)
{
    if (m_closed)
        return;
    emit outcome(UploadOutcome{job.noteId, job.kind, success});
}

QCoro::Task<bool> AudioUploadService::uploadImportFile(QString localPath, QString mimeType, QString storagePath, QString taskId)
{
    QPointer<AudioUploadService> self(this);
    auto asking = freshAccessToken();
    const std::optional<QString> token = co_await std::move(asking);
    if (!self)
        co_return false;
    if (!token) {
        m_importFailures.insert_or_assign(taskId, BackgroundUploadException(QStringLiteral("no_token")));
        co_return false;
    }
    auto waiter = std::make_shared<ImportWaiter>();
    m_importWaiters.insert(taskId, waiter);
    try {
        auto handing = m_transfers.enqueue(importUploadTask(m_hooks.target, localPath, mimeType, storagePath, taskId));
        const bool accepted = co_await std::move(handing);
        if (!self)
            co_return false;
        if (!accepted) {
            m_importWaiters.remove(taskId);
            m_importFailures.insert_or_assign(taskId, BackgroundUploadException(QStringLiteral("enqueue_rejected")));
            co_return false;
        }
    } catch (...) {
        logLine(kTag, QStringLiteral("import enqueue failed for %1: %2").arg(taskId, safeErrorText(std::current_exception())));
        if (!self)
            co_return false;
        m_importWaiters.remove(taskId);
        m_importFailures.insert_or_assign(taskId, BackgroundUploadException(QStringLiteral("enqueue_threw")));
        co_return false;
    }
    if (!waiter->result) {
        auto completion = nextEmission(waiter.get(), &ImportWaiter::completed);
        co_await completion;
    }
    co_return waiter->result.value_or(false);
}

std::optional<BackgroundUploadException> AudioUploadService::takeImportFailure(const QString &taskId)
{
    const auto found = m_importFailures.find(taskId);
    if (found == m_importFailures.end())
        return std::nullopt;
    BackgroundUploadException failure = found->second;
    m_importFailures.erase(found);
    return failure;
}

QCoro::Task<> AudioUploadService::cancel(QString taskId)
{
    QPointer<AudioUploadService> self(this);
    const Membership cancelling(this, m_cancelling, taskId);
    try {
        auto canceling = m_transfers.cancel(taskId);
        co_await std::move(canceling);
    } catch (...) {
        logLine(kTag, QStringLiteral("cancel failed for %1: %2").arg(taskId, safeErrorText(std::current_exception())));
    }
    if (!self)
        co_return;
    if (const std::shared_ptr<ImportWaiter> waiter = m_importWaiters.take(taskId))
        waiter->complete(false);
    auto removing = m_queue.remove(taskId);
    co_await std::move(removing);
}

QCoro::Task<QList<UploadJob>> AudioUploadService::jobsFor(QString userId)
{
    auto listing = m_queue.all();
    const QList<UploadJob> all = co_await std::move(listing);
    QList<UploadJob> mine;
    for (const UploadJob &job : all) {
        if (job.userId == userId)
            mine.append(job);
    }
    co_return mine;
}

QCoro::Task<bool> AudioUploadService::hasNativeTasks()
{
    try {
        auto listing = m_transfers.tasksInGroup(QString::fromLatin1(kUploadGroup));
        co_return !(co_await std::move(listing)).isEmpty();
    } catch (...) {
        logLine(kTag, QStringLiteral("allTasks failed: ") + safeErrorText(std::current_exception()));
        co_return true;
    }
}

void AudioUploadService::dispose()
{
    disconnect(m_updates);
    const auto waiters = std::exchange(m_importWaiters, {});
    for (const std::shared_ptr<ImportWaiter> &waiter : waiters)
        waiter->complete(false);
    m_closed = true;
}

} // namespace corvella

#include "audio_upload_service.moc"
