/*
 * Sets up a provider scope for profile tests by replacing the backend client, keychain, cache
 * database, connectivity source and network triage. The constructor signs in first, then installs
 * the overrides, whose factories leave raw pointers in the struct so that a test can steer the
 * fakes while the scope owns them. Tests then drive the notifier from profiles(), wait with
 * waitForLoad() and compare with cachedRow().
 */
#pragma once

#include "domain/profile/state/profile_notifier.h"

#include "connectivity/fake_connectivity_source.h"
#include "core/db/local_cache_db.h"
#include "core/network/backend_route.h"
#include "core/network/connectivity_providers.h"
#include "core/network/network_triage_notifier.h"
#include "core/network/triage_timer.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "keychain/in_memory_keychain_store.h"

#include "await_task.h"
#include "backend_fixture.h"
#include "signed_in_scope.h"

#include <QTemporaryDir>
#include <QTest>

namespace corvella::test {


// A scope over the stand-in, signed in as Ada, with a cache database of its own and connectivity the test
// switches.
struct ProfileWorld
{
    explicit ProfileWorld(BackendFixture &backend, const QString &email = QStringLiteral("ada@example.com"))
    {
        // A failed sign-in is not reported here: it shows as an empty userId.
        client = provideSignedInClient(scope, backend, email, userId);
        scope.overrideWith(keychainStoreProvider, [this](ProviderScope &) -> std::unique_ptr<KeychainStore> {
            auto store = std::make_unique<InMemoryKeychainStore>();
            keychain = store.get();
            return store;
        });
        // Builds the store now, since keychain stays null until its factory has run.
        scope.read(keychainStoreProvider);
        scope.overrideWith(localCacheDbProvider, [this](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder.path()); });
        scope.overrideWith(connectivitySourceProvider, [this](ProviderScope &) -> std::unique_ptr<ConnectivitySource> {
            auto source = std::make_unique<FakeConnectivitySource>();
            connectivity = source.get();
            return source;
        });
        // Every check of the network finds the stand-in: only the connectivity the test switches decides.
        scope.overrideWith(networkTriageProvider, [url = backend.url()](ProviderScope &at) {
            return std::make_unique<NetworkTriageNotifier>(NetworkTriageNotifier::Deps{
                at.read(isOnlineProvider), BackendRoute::instance(),
                [](QUrl, std::chrono::milliseconds) -> QCoro::Task<bool> { co_return true; },
                {QUrl(QStringLiteral("http://127.0.0.1:9/generate_204"))}, url.toString(),
                [] { return QDateTime::currentMSecsSinceEpoch(); }, std::make_unique<QtTriageTimer>()});
        });
        scope.read(networkStatusProvider);
    }

    ProfileNotifier &profiles()
    {
        ProfileNotifier &notifier = scope.read(profileProvider);
        return notifier;
    }

    std::optional<QJsonValue> cachedRow() { return awaitTask(scope.read(localCacheDbProvider).getEntry("profile_" + userId)); }

    // Declared before the scope, so it is destroyed after it: the cache database goes while its
    // folder still exists.
    QTemporaryDir folder;
    QString userId;
    BackendClient *client = nullptr;
    FakeConnectivitySource *connectivity = nullptr;
    InMemoryKeychainStore *keychain = nullptr;
    ProviderScope scope;
};

inline void waitForLoad(ProfileNotifier &notifier)
{
    // On a timeout this returns from the helper only, so the calling test runs on with the failure
    // recorded.
    QTRY_VERIFY(!notifier.state().isLoading());
}


} // namespace corvella::test
