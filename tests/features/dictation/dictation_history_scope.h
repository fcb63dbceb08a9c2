#pragma once

// The dictation history's sources over the stand-in for one signed-in user, on files of the test's own: the
// backend client, the function client without waits between retries, the preferences, the cache and the
// history's repository. Shared by the history's model and card tests and the Qt Quick test's driver.

#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/dictation/data/dictation_repository.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QTemporaryDir>

namespace corvella::test {

inline QCoro::Task<QString> dictationHistoryDeviceId()
{
    co_return QStringLiteral("device-dictation-history");
}

inline QCoro::Task<void> dictationHistoryNoWait(std::chrono::milliseconds)
{
    co_return;
}

// Signs the address in at the stand-in and makes the scope's providers use it and the folder. The client,
// owned by the scope once read; its user's id in userId (empty when the sign-in failed).
inline BackendClient *installDictationHistoryScope(ProviderScope &scope, BackendFixture &backend, const QString &email,
                                                   const QString &folder, QString &userId)
{
    auto signedIn = signedInClient(backend, email, userId);
    BackendClient *client = signedIn.get();
    auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(signedIn));
    scope.overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
    scope.overrideWith(apiClientProvider, [](ProviderScope &s) {
        ApiClientOptions options;
        options.deviceId = dictationHistoryDeviceId;
        options.wait = dictationHistoryNoWait;
        return std::make_unique<ApiClient>(s.read(supabaseClientProvider), options);
    });
    scope.overrideWith(preferencesProvider, [folder](ProviderScope &) { return std::make_unique<Preferences>(folder + "/prefs.ini"); });
    scope.overrideWith(localCacheDbProvider, [folder](ProviderScope &) { return std::make_unique<LocalCacheDb>(folder); });
    scope.overrideWith(dictationRepositoryProvider, [folder](ProviderScope &s) {
        DictationRepositoryOptions options;
        options.client = &s.read(supabaseClientProvider);
        options.preferences = &s.read(preferencesProvider);
        options.clipFolder = folder + "/clips";
        options.now = [] { return QDateTime::currentDateTime(); };
        return std::make_unique<DictationRepository>(options);
    });
    return client;
}

// One signed-in user's sources on a folder that goes with them.
struct DictationHistoryWorld
{
    QTemporaryDir dir;
    ProviderScope scope;
    QString userId;
    BackendClient *client = nullptr;

    explicit DictationHistoryWorld(BackendFixture &backend)
    {
        client = installDictationHistoryScope(scope, backend, QStringLiteral("quill@example.com"), dir.path(), userId);
    }
};

} // namespace corvella::test
