/*
 * Connects the upload service to the rest of the app through the provider scope.
 * audioUploadServiceProvider builds the service from the queue, the transfer service and two
 * adapters it owns: one answers for the backend client's session, the other for its bucket, the
 * local cache's outbox and the voice-memo columns. Two thin wrappers work the other way, passing
 * start and reconcile calls on to that service, and installBackgroundUploadService puts them in
 * place of the defaults. Wrappers and adapters own nothing they call; all but the voice-memo
 * service are held through a QPointer, which turns null once its object is destroyed.
 */
#include "domain/audio/background_upload/background_upload_providers.h"

#include "app_folders/app_folders.h"
#include "backend_client/backend_client.h"
#include "background_transfer/background_transfer_service.h"
#include "core/config/env.h"
#include "core/db/local_cache_db.h"
#include "core/network/backend_route.h"
#include "core/session/session_providers.h"
#include "core/sign_out/sign_out_hooks.h"
#include "desktop_notifications/freedesktop_notifier.h"
#include "domain/audio/upload_queue/upload_queue.h"
#include "domain/audio/voice_memo/voice_memo_service.h"

#include <QPointer>

namespace corvella {

namespace {

// The upload service as the app-wide listener sees it; the service itself belongs to its own provider.
class ListenedUploadService : public BackgroundUploadService
{
public:
    explicit ListenedUploadService(AudioUploadService &service)
        : m_service(&service)
    {
    }
    QCoro::Task<bool> init() override
    {
        // False here means that the service is already destroyed, since its own init reports true
        // even when a step failed.
        if (!m_service)
            co_return false;
        auto starting = m_service->init();
        co_return co_await std::move(starting);
    }
    void reconcile() override
    {
        if (m_service)
            m_service->reconcile();
    }

private:
    QPointer<AudioUploadService> m_service;
};

// Waits for the pass it starts, unlike ListenedUploadService::reconcile, so a queue that cannot be
// listed throws into the caller here. If another reconcile is already running, the wait ends at
// once while that pass is still going.
class KeptUploadsReconcile : public BackgroundUploadReconcile
{
public:
    explicit KeptUploadsReconcile(AudioUploadService &service)
        : m_service(&service)
    {
    }
    QCoro::Task<> reconcile() override
    {
        if (!m_service)
            co_return;
        auto reconciling = m_service->reconcileNow();
        co_await std::move(reconciling);
    }

private:
    QPointer<AudioUploadService> m_service;
};

// The backend client's session.
class ClientUploadSession : public UploadSessionSource
{
public:
    explicit ClientUploadSession(BackendClient &client)
        : m_client(&client)
    {
    }
    std::optional<Session> currentSession() const override
    {
        // A destroyed client looks the same as being signed out, so UploadAccessToken::fresh then
        // gives no token.
        return m_client ? m_client->auth().currentSession() : std::nullopt;
    }
    QCoro::Task<std::optional<Session>> refreshSession() override { return refreshSessionOf(m_client); }

private:
    // A coroutine of its own rather than a member: the adapter may be gone before a call it started ends.
    static QCoro::Task<std::optional<Session>> refreshSessionOf(QPointer<BackendClient> client)
    {
        if (!client)
            co_return std::nullopt;
        auto refreshing = client->auth().refreshSession();
        co_return co_await std::move(refreshing);
    }

    QPointer<BackendClient> m_client;
};

// The bucket of the backend client, the local cache's outbox and the voice-memo service's column writes.
class AppVoiceMemoUploadBackend : public VoiceMemoUploadBackend
{
public:
    AppVoiceMemoUploadBackend(BackendClient &client, LocalCacheDb &cache, VoiceMemoService &voiceMemos)
        : m_client(&client)
        , m_cache(&cache)
        , m_voiceMemos(voiceMemos)
    {
    }
    QCoro::Task<> removeObject(QString storagePath) override { return removeObjectWith(m_client, std::move(storagePath)); }
    QCoro::Task<bool> noteWaitsInOutbox(QString userId, QString noteId) override
    {
        return outboxHolds(m_cache, std::move(userId), std::move(noteId));
    }
    QCoro::Task<VoiceMemoColumnsWrite> writeColumns(QString noteId, QString storagePath, double durationSeconds) override
    {
        return m_voiceMemos.writeVoiceMemoColumns(std::move(noteId), std::move(storagePath), durationSeconds);
    }

private:
    // Coroutines of their own rather than members: the adapter may be gone before a call it started ends.
    static QCoro::Task<> removeObjectWith(QPointer<BackendClient> client, QString path)
    {
        // With the client gone this returns normally and removes nothing, so a normal return alone
        // does not prove that the object was deleted.
        if (!client)
            co_return;
        auto removing = client->storage().from(QString::fromLatin1(VoiceMemoService::kBucket)).remove({path});
        co_await std::move(removing);
    }
    static QCoro::Task<bool> outboxHolds(QPointer<LocalCacheDb> cache, QString userId, QString noteId)
    {
        // Throws instead of answering false, because false means that the note is not waiting to
        // be sent. For a note missing on the server, that answer lets the service drop the job and
        // delete the uploaded recording, which would lose the audio of a note still in the outbox.
        if (!cache)
            throw std::runtime_error("the local cache is gone");
        auto reading = cache->outbox().pendingNoteIds(std::move(userId));
        const QSet<QString> pending = co_await std::move(reading);
        co_return pending.contains(noteId);
    }

    QPointer<BackendClient> m_client;
    QPointer<LocalCacheDb> m_cache;
    // A plain reference, with no check for a destroyed object as the two pointers above have: the
    // voice-memo service must outlive this backend.
    VoiceMemoService &m_voiceMemos;
};

} // namespace

const Provider<DesktopNotifier> desktopNotifierProvider{"desktopNotifierProvider",
    [](ProviderScope &) -> std::unique_ptr<DesktopNotifier> {
        return std::make_unique<FreedesktopNotifier>(QStringLiteral("Corvella"));
    }};

const Provider<TransferService> transferServiceProvider{"transferServiceProvider",
    [](ProviderScope &scope) -> std::unique_ptr<TransferService> {
        BackgroundTransferService::Options options;
        options.storeFile = AppFolders::standard().dataFolder() + QStringLiteral("/transfers/tasks.json");
        // Only a pointer is handed over; the notifier stays owned by its own provider.
        options.notifier = &scope.read(desktopNotifierProvider);
        return std::make_unique<BackgroundTransferService>(std::move(options));
    }};

const Provider<AudioUploadService> audioUploadServiceProvider{"audioUploadServiceProvider", [](ProviderScope &scope) {
    BackendClient &client = scope.read(supabaseClientProvider);
    AudioUploadService::Options options;
    options.target.backendUrl = Env::supabaseUrl();
    options.target.anonKey = Env::supabaseAnonKey();
    // The route is looked up on each call rather than once while the service is built, so a URL
    // rewritten later follows the route in force at that moment.
    options.target.rewriteUrl = [](const QString &url) { return BackendRoute::instance().rewriteString(url); };
    // The service takes ownership of both adapters but only borrows the queue and the transfer
    // service. No clock is set in the options, so it runs on the system's. Nothing is started
    // here: init comes later, through ListenedUploadService.
    auto service = std::make_unique<AudioUploadService>(
        scope.read(uploadQueueProvider), scope.read(transferServiceProvider), std::make_unique<ClientUploadSession>(client),
        std::make_unique<AppVoiceMemoUploadBackend>(client, scope.read(localCacheDbProvider), scope.read(voiceMemoServiceProvider)),
        std::move(options));
    return service;
}};

void installBackgroundUploadService(ProviderScope &scope)
{
    // Both replacements read audioUploadServiceProvider, so the app-wide listener and the sign-out
    // work drive the same service and share its guard against overlapping reconciles.
    scope.overrideWith(backgroundUploadServiceProvider, [](ProviderScope &s) -> std::unique_ptr<BackgroundUploadService> {
        return std::make_unique<ListenedUploadService>(s.read(audioUploadServiceProvider));
    });
    scope.overrideWith(backgroundUploadReconcileProvider, [](ProviderScope &s) -> std::unique_ptr<BackgroundUploadReconcile> {
        return std::make_unique<KeptUploadsReconcile>(s.read(audioUploadServiceProvider));
    });
}

} // namespace corvella
