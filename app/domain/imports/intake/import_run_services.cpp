#include "domain/imports/intake/import_run_services.h"

#include "backend_client/backend_client.h"
#include "core/api/api_providers.h"
#include "core/api/transcription_api.h"
#include "core/errors/error_helpers.h"
#include "core/providers/platform_providers.h"
#include "core/sentry/app_crash_reporting.h"
#include "core/session/session_providers.h"
#include "domain/audio/background_upload/audio_upload_service.h"
#include "domain/audio/background_upload/background_upload_providers.h"
#include "domain/audio/enhance/audio_enhance_providers.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "domain/imports/intake/within_time.h"
#include "domain/imports/run/import_run_rules.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/transcription/jobs/transcription_job_follower.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QFile>
#include <QPointer>

namespace corvella {

namespace {

constexpr std::chrono::seconds kValidateLimit{20};
constexpr std::chrono::seconds kProbeLimit{15};
const QString kJobs = QStringLiteral("transcription_jobs");
const QString kRowColumns =
    QStringLiteral("id, status, note_id, error_message, error_detail, completed_chunks, total_chunks");

// The job's channel is "import-job-<id>"; there is no periodic poll: a lost update is read back after a
// channel error, and when the app returns to the foreground.
class FollowerJobChannel : public ImportJobChannel
{
public:
    explicit FollowerJobChannel(BackendClient &client)
        : m_follower(client, JobFollowTiming{.poll = std::chrono::milliseconds(0), .channelPrefix = QStringLiteral("import-job-")})
    {
        connect(&m_follower, &TranscriptionJobFollower::rowUpdated, this, &ImportJobChannel::rowUpdated);
        connect(&m_follower, &TranscriptionJobFollower::recoveryDue, this, &ImportJobChannel::recoveryDue);
    }
    void follow(const QString &jobId) override { m_follower.follow(jobId); }
    void stop() override { m_follower.stop(); }

private:
    TranscriptionJobFollower m_follower;
};

QString verdictText(ValidationVerdict verdict)
{
    switch (verdict) {
    case ValidationVerdict::ok:
        return QStringLiteral("ok");
    case ValidationVerdict::tooQuiet:
        return QStringLiteral("tooQuiet");
    case ValidationVerdict::silent:
        break;
    }
    return QStringLiteral("silent");
}

QCoro::Task<std::optional<QString>> validated(AudioEnhanceService *enhance, QString path)
{
    auto checking = enhance->validate(std::move(path));
    const ValidationVerdict verdict = co_await std::move(checking);
    co_return verdictText(verdict);
}

QCoro::Task<std::optional<MeasuredAudio>> probed(AudioEnhanceService *enhance, QString path)
{
    auto probing = enhance->probe(std::move(path));
    const std::optional<AudioProbe> probe = co_await std::move(probing);
    if (!probe)
        co_return std::nullopt;
    co_return MeasuredAudio{probe->durationSeconds,
                            probe->sampleRateHz ? std::optional<qint64>(*probe->sampleRateHz) : std::nullopt, probe->bytes};
}

std::optional<QJsonObject> firstRow(const PostgrestResponse &reply)
{
    const QJsonArray rows = reply.rows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().toObject();
}

} // namespace

namespace {

void addSessionHooks(ImportRunHooks &hooks, QPointer<BackendClient> client)
{
    hooks.userId = [client]() -> std::optional<QString> {
        if (!client)
            return std::nullopt;
        const std::optional<User> user = client->auth().currentUser();
        return user ? std::optional<QString>(user->id) : std::nullopt;
    };
    // Staff metrics stay off until the profile's staff flag reaches imports.
    hooks.isStaff = [] { return false; };
    hooks.routed = [] { return false; };
}

void addAudioHooks(ImportRunHooks &hooks, AudioEnhanceService *enhance)
{
    hooks.validate = [enhance](QString path) { return answerWithin(validated(enhance, std::move(path)), kValidateLimit); };
    hooks.probe = [enhance](QString path) { return answerWithin(probed(enhance, std::move(path)), kProbeLimit); };
    hooks.shrink = [enhance](QString path, int kbps, double seconds, std::function<void(double)> progress,
                             std::function<bool()> cancelled) {
        return enhance->shrinkImportForUpload(std::move(path), kbps, std::move(progress), std::move(cancelled), seconds);
    };
    hooks.cancelFfmpeg = [enhance] { enhance->cancelActive(); };
    hooks.deleteFile = [enhance](QString path) { enhance->dispose(path); };
}

// The upload queue, and the storage object an upload leaves.
void addUploadHooks(ImportRunHooks &hooks, QPointer<AudioUploadService> uploads, QPointer<BackendClient> client)
{
    hooks.upload = [uploads](QString path, QString mime, QString storagePath, QString taskId) -> QCoro::Task<bool> {
        if (!uploads)
            co_return false;
        auto uploading = uploads->uploadImportFile(std::move(path), std::move(mime), std::move(storagePath), std::move(taskId));
        co_return co_await std::move(uploading);
    };
    hooks.takeUploadFailure = [uploads](QString taskId) -> std::exception_ptr {
        if (!uploads)
            return nullptr;
        const std::optional<BackgroundUploadException> failure = uploads->takeImportFailure(taskId);
        return failure ? std::make_exception_ptr(*failure) : nullptr;
    };
    hooks.cancelUpload = [uploads](QString taskId) {
        if (uploads)
            [[maybe_unused]] auto cancelling = uploads->cancel(std::move(taskId));
    };
    hooks.removeObject = [client](QString path) -> QCoro::Task<void> {
        if (!client)
            co_return;
        auto removing = client->storage().from(QString::fromLatin1(import_run::kBucket)).remove({path});
        co_await std::move(removing);
    };
}

void addRequestHooks(ImportRunHooks &hooks, QPointer<TranscriptionApi> api, QPointer<BackendClient> client)
{
    hooks.transcribe = [api](ImportRequest r) -> QCoro::Task<QJsonObject> {
        if (!api)
            throw std::runtime_error("no server functions");
        const QString language = r.language.value_or(QString());
        if (r.audioBase64) {
            auto sending = api->transcribeFile(*r.audioBase64, r.fileName, r.idempotencyKey, language, r.mimeType,
                                               r.durationSeconds, r.styleId, r.transcriptionMode);
            co_return co_await std::move(sending);
        }
        auto sending = api->transcribeFileFromStorage(r.fileName, r.idempotencyKey, language, r.mimeType,
                                                      r.storagePath.value_or(QString()), r.durationSeconds, r.styleId,
                                                      StorageTranscribeOptions{.transcriptionMode = r.transcriptionMode});
        co_return co_await std::move(sending);
    };
    hooks.cancelJob = [client](QString jobId) -> QCoro::Task<void> {
        if (!client)
            co_return;
        auto cancelling = client->rpc(QStringLiteral("cancel_transcription_job"), {{QStringLiteral("p_job_id"), jobId}}).execute();
        co_await std::move(cancelling);
    };
}

void addNotesHooks(ImportRunHooks &hooks, NotesRepository *repository, std::function<QCoro::Task<void>()> refreshNotes)
{
    hooks.deleteNote = [repository](QString noteId) -> QCoro::Task<void> {
        auto deleting = repository->deleteNote(std::move(noteId));
        co_await std::move(deleting);
    };
    hooks.refreshNotes = std::move(refreshNotes);
}

// The job's row, the user's import jobs, the procedures that go on after a failed part, and the channel.
void addJobHooks(ImportRunHooks &hooks, QPointer<BackendClient> client)
{
    hooks.readJob = [client](QString jobId) -> QCoro::Task<std::optional<QJsonObject>> {
        if (!client)
            co_return std::nullopt;
        auto reading = client->from(kJobs).select(kRowColumns).eq(QStringLiteral("id"), jobId).limit(1).execute();
        const PostgrestResponse reply = co_await std::move(reading);
        co_return firstRow(reply);
    };
    hooks.findImportJob = [client](QString userId, QString since, bool anyStatus) -> QCoro::Task<std::optional<QJsonObject>> {
        if (!client)
            co_return std::nullopt;
        QStringList statuses{QStringLiteral("processing"), QStringLiteral("transcribing"), QStringLiteral("refining"),
                             QStringLiteral("completed")};
        if (anyStatus)
            statuses << QStringLiteral("error") << QStringLiteral("cancelled");
        auto reading = client->from(kJobs)
                           .select(kRowColumns
                                   + QStringLiteral(", created_at, total_duration_seconds, file_name, file_mime_type"))
                           .eq(QStringLiteral("user_id"), userId)
                           .eq(QStringLiteral("source"), QStringLiteral("audio_import"))
                           .in(QStringLiteral("status"), statuses)
                           .gte(QStringLiteral("created_at"), since)
                           .order(QStringLiteral("created_at"), OrderOptions{.ascending = false})
                           .limit(1)
                           .execute();
        const PostgrestResponse reply = co_await std::move(reading);
        co_return firstRow(reply);
    };
    hooks.completedImports = [client](QString userId) -> QCoro::Task<QJsonArray> {
        if (!client)
            co_return QJsonArray();
        auto reading = client->from(kJobs)
                           .select(QStringLiteral("created_at, updated_at, total_duration_seconds"))
                           .eq(QStringLiteral("user_id"), userId)
                           .eq(QStringLiteral("source"), QStringLiteral("audio_import"))
                           .eq(QStringLiteral("status"), QStringLiteral("completed"))
                           .order(QStringLiteral("created_at"), OrderOptions{.ascending = false})
                           .limit(8)
                           .execute();
        const PostgrestResponse reply = co_await std::move(reading);
        co_return reply.rows();
    };
    hooks.callProcedure = [client](QString procedure, QJsonObject params) -> QCoro::Task<QJsonValue> {
        if (!client)
            throw std::runtime_error("no backend client");
        auto calling = client->rpc(procedure, params).execute();
        const PostgrestResponse reply = co_await std::move(calling);
        co_return reply.data;
    };
    if (client)
        hooks.channel = std::make_shared<FollowerJobChannel>(*client);
}

void addReportHooks(ImportRunHooks &hooks, QPointer<BackendClient> client, AnalyticsClient *analytics)
{
    hooks.reportFailure = [client, analytics](std::exception_ptr error, ImportFailureContext context) {
        const std::optional<User> user = client ? client->auth().currentUser() : std::nullopt;
        reportImportFailure(
            error, std::nullopt, context, user ? user->id : QString(),
            [analytics](const QString &event, const QVariantMap &properties) {
                if (analytics)
                    [[maybe_unused]] auto sending = analytics->logEvent(event, properties);
            },
            appCrashReporter());
    };
}

} // namespace

ImportRunHooks importRunHooks(ImportRunServices services)
{
    ImportRunHooks hooks;
    addSessionHooks(hooks, services.client);
    addAudioHooks(hooks, services.enhance);
    addUploadHooks(hooks, services.uploads, services.client);
    addRequestHooks(hooks, services.api, services.client);
    addNotesHooks(hooks, services.notes, services.refreshNotes);
    addJobHooks(hooks, services.client);
    addReportHooks(hooks, services.client, services.analytics);
    hooks.flushMetrics = services.flushMetrics;
    return hooks;
}

ImportRunHooks appImportRunHooks(ProviderScope &scope)
{
    ImportRunServices services;
    services.client = &scope.read(supabaseClientProvider);
    services.api = &scope.read(transcriptionApiProvider);
    services.uploads = &scope.read(audioUploadServiceProvider);
    services.enhance = &scope.read(audioEnhanceServiceProvider);
    services.notes = &scope.read(notesRepositoryProvider);
    services.analytics = &scope.read(analyticsClientProvider);
    QPointer<NotesNotifier> notes(&scope.read(notesProvider));
    services.refreshNotes = [notes]() -> QCoro::Task<void> {
        if (!notes)
            co_return;
        auto refreshing = notes->refreshNotes();
        co_await std::move(refreshing);
    };
    QPointer<ProviderScope> scopeRef(&scope);
    services.flushMetrics = [scopeRef](TranscriptionMetricsCollector collector) {
        if (!scopeRef)
            return;
        [[maybe_unused]] auto flushing = [](TranscriptionMetricsCollector metrics, QPointer<ProviderScope> scope) -> QCoro::Task<> {
            try {
                if (scope) {
                    auto writing = metrics.flush(*scope);
                    co_await std::move(writing);
                }
            } catch (...) {
                logLine(QStringLiteral("AudioImport"), QStringLiteral("metrics flush failed: ") + safeErrorText(std::current_exception()));
            }
        }(std::move(collector), scopeRef);
    };
    return importRunHooks(std::move(services));
}

} // namespace corvella
