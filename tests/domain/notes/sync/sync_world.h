#pragma once

#include "analytics/fake_analytics_client.h"
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_client/session_storage.h"
#include "backend_fixture.h"
#include "connectivity/fake_connectivity_source.h"
#include "core/app_listeners/app_listeners.h"
#include "core/db/local_cache_db.h"
#include "core/network/connectivity_providers.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/sync/outbox_replayers.h"
#include "core/sync/pending_text_notes.h"
#include "fake_timers.h"
#include "domain/folder_notes/loaded_notes_folder_link.h"
#include "domain/folders/data/folders_outbox.h"
#include "domain/notes/outbox/notes_outbox_replayers.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "domain/notes/sync/tasks_sync_access.h"
#include "lifecycle/fake_lifecycle_source.h"

#include <QCoreApplication>
#include <QTest>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

namespace corvella::test {

// Passes every request on and remembers its verb and path.
class RecordingHttpClient : public HttpClient
{
public:
    QNetworkReply *send(HttpRequest request) override
    {
        sent.append({request.verb, request.request.url().path()});
        return m_inner.send(std::move(request));
    }
    // Requests with the verb to a path that ends in "/" + table.
    int count(const QByteArray &verb, const QString &table) const
    {
        int n = 0;
        for (const auto &[sentVerb, path] : sent)
            n += sentVerb == verb && path.endsWith(QLatin1Char('/') + table) ? 1 : 0;
        return n;
    }
    QList<QPair<QByteArray, QString>> sent;

private:
    NetworkHttpClient m_inner;
};

// The to-do list as the note sync sees it: counts reloads and keeps the hook it was given.
class RecordingTasks : public TasksSyncAccess
{
public:
    void setOnOutboxChanged(OutboxHook hook) override { this->hook = std::move(hook); }
    QCoro::Task<> refresh() override
    {
        ++refreshes;
        co_return;
    }
    OutboxHook hook;
    int refreshes = 0;
};

// The app's providers over the stand-in backend, with a cache database and drafts folder of their own, a
// connectivity the test switches, recorded analytics and to-do reloads, and the note sync on fake timers.
class SyncWorld
{
public:
    explicit SyncWorld(BackendFixture &backend, bool fakeTimers = true)
        : m_backend(backend)
    {
        const QUrl url = backend.url();
        const QString key = backend.anonKey();
        const QString dir = m_dir.path();
        scope.overrideWith(supabaseClientProvider, [this, url, key](ProviderScope &) {
            auto recording = std::make_shared<RecordingHttpClient>();
            http = recording.get();
            BackendClientOptions options;
            options.url = url;
            options.publicKey = key;
            options.sessionStorage = std::make_shared<InMemorySessionStorage>();
            options.httpClient = recording;
            options.auth.autoRefreshToken = false;
            return std::make_unique<BackendClient>(std::move(options));
        });
        scope.overrideWith(localCacheDbProvider, [dir](ProviderScope &) { return std::make_unique<LocalCacheDb>(dir); });
        scope.overrideWith(pendingTextNotesProvider,
                           [dir](ProviderScope &) { return std::make_unique<PendingTextNotes>(dir + QStringLiteral("/docs")); });
        // The replayers the app registers as it starts, named here as the test links only what it needs.
        scope.overrideWith(outboxReplayersProvider, [](ProviderScope &) {
            return std::make_unique<OutboxReplayers>(OutboxReplayers{registerNotesOutboxReplayers, registerFoldersOutboxReplayers});
        });
        scope.overrideWith(connectivitySourceProvider, [this](ProviderScope &) -> std::unique_ptr<ConnectivitySource> {
            auto source = std::make_unique<FakeConnectivitySource>();
            connectivity = source.get();
            return source;
        });
        scope.overrideWith(analyticsClientProvider, [this](ProviderScope &) -> std::unique_ptr<AnalyticsClient> {
            auto made = std::make_unique<FakeAnalyticsClient>();
            analytics = made.get();
            return made;
        });
        scope.overrideWith(tasksSyncAccessProvider, [this](ProviderScope &) -> std::unique_ptr<TasksSyncAccess> {
            auto made = std::make_unique<RecordingTasks>();
            tasks = made.get();
            return made;
        });
        // Folders come back after a catch-up through the same link as in the app.
        installFolderNotesLink(scope);
        scope.overrideWith(appLifecycleProvider, [this](ProviderScope &) -> std::unique_ptr<LifecycleSource> {
            auto made = std::make_unique<FakeLifecycleSource>();
            lifecycle = made.get();
            return made;
        });
        if (fakeTimers) {
            scope.overrideWith(noteSyncControllerProvider, [this](ProviderScope &s) {
                return makeNoteSyncController(s, timers.factory());
            });
        }
        scope.read(isOnlineProvider);
        scope.read(analyticsClientProvider);
        scope.read(tasksSyncAccessProvider);
        scope.read(appLifecycleProvider);
        awaitTask(client().initialize());
    }

    ~SyncWorld()
    {
        // The scope hands its objects to deleteLater; the sync goes first, while the fake clock is still here.
        scope.invalidate(noteSyncControllerProvider);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Reloads it started without waiting still talk to the backend and then write to the cache.
        QTest::qWait(300);
        scopeHolder.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    BackendClient &client() { return scope.read(supabaseClientProvider); }
    LocalCacheDb &cache() { return scope.read(localCacheDbProvider); }
    PendingTextNotes &drafts() { return scope.read(pendingTextNotesProvider); }
    // The note sync, made while offline so that its first drain does not run under the test's feet; online
    // again afterwards.
    NoteSyncController &sync()
    {
        if (!scope.exists(noteSyncControllerProvider)) {
            goOffline();
            scope.read(noteSyncControllerProvider);
            goOnline();
        }
        return scope.read(noteSyncControllerProvider);
    }
    QSet<QString> pendingIds() { return scope.read(pendingSyncIdsProvider).ids(); }

    // Signs the app's client in with an e-mail code and gives the user's id.
    QString signIn(const QString &email)
    {
        awaitTask(client().auth().signInWithOtp(email));
        const AuthResponse signedIn =
            awaitTask(client().auth().verifyOtp(email, m_backend.latestCode(email), OtpType::email));
        return signedIn.session ? signedIn.session->user.id : QString();
    }
    void signOut() { awaitTask(client().auth().signOut()); }
    void goOffline() { connectivity->goOffline(); }
    void goOnline() { connectivity->setKinds({ConnectionKind::wifi}); }

private:
    QTemporaryDir m_dir;
    BackendFixture &m_backend;

public:
    FakeTimers timers;
    std::unique_ptr<ProviderScope> scopeHolder = std::make_unique<ProviderScope>();
    ProviderScope &scope = *scopeHolder;
    RecordingHttpClient *http = nullptr;
    FakeConnectivitySource *connectivity = nullptr;
    FakeAnalyticsClient *analytics = nullptr;
    RecordingTasks *tasks = nullptr;
    FakeLifecycleSource *lifecycle = nullptr;
};

} // namespace corvella::test
